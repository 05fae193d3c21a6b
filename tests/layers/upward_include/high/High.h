#pragma once
// The high layer's one function, built on the low layer's.

int High();
