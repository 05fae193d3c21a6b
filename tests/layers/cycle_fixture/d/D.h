#pragma once
// Fixture: d includes a, and nothing includes d: no cycle.
#include "a/A.h"
