#pragma once
// Fixture: a includes b, and b/B.cpp includes a back, a cycle of folders.
#include "b/B.h"
/*
#include "d/D.h"   (commented out: no edge, else d would join the cycle)
*/
