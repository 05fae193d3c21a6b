#pragma once
// Fixture: two headers of one folder including each other, a cycle of files.
#include "c/Two.h"
