/*
 * Defines the one random seed the program shares, initially zero.
 */
#include "harness/Random.h"

std::uint32_t RandomSeed = 0;
