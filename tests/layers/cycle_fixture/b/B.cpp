// Fixture: b includes a back.
#include "b/B.h"
#include "a/A.h"
