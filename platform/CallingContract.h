#pragma once
// The processor state a candidate must leave as it found it: the direction
// and alignment-check flags clear, the x87 control word as the program set
// it, the x87 stack empty, and MXCSR's controls as the program set them.
//
//   const std::string Changed = CheckAndRestoreCallingContract();
//   if (!Changed.empty()) ...the routine that just ran broke the contract...
//
// Call it outside any candidate, with no x87 value of the caller's own on
// the stack (at a call boundary the stack is empty).

#include <string>

// "" when everything is as it should be; otherwise what was left changed,
// after putting it back.
std::string CheckAndRestoreCallingContract();
