#pragma once
// The sign of a comparison's result: all a StrComp result means.

inline int Sign(int Value) { return (Value > 0) - (Value < 0); }
