/*
 * Holds the one definition of the state that RandomBelow's shared form advances.
 */
#include "harness/strings/Random.h"

std::uint32_t RandomSeed = 0;
