#pragma once
// Fixture: includes One.h beside it; the generated header is no tree file.
#include "One.h"
#include "generated/Missing.h"
