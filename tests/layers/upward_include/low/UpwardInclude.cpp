// A low file that reaches up into the high layer: with UPWARD_INCLUDE it
// names a header no include path of the low layer holds.
#ifdef UPWARD_INCLUDE
#include "high/High.h"

int LowAboveHigh() { return High() + 1; }
#endif
