#pragma once
// Runs a call with the stack at the same place, modulo 64 KiB, in every run
// of the program. The system starts each process's stack at a random offset
// (in steps of 16 bytes), and the environment's size moves it too, so the
// timed loop's frame and a candidate's pushes land at other addresses
// relative to the strings it reads in each run. With a layout without
// randomisation as well (platform/AddressLayout.h) the stack's addresses are
// the same whenever the environment's size differs by less than 64 KiB. The
// ranking can run its rounds so (bench_rank --stack-offset N); measured in
// trios on this machine, runs came out no closer than without.
//
//   RunAtStackOffset(StackPlaceOffset, [&] { ...timed rounds... });
//
// Below the call the stack pointer stands at the same address modulo
// StackPeriod whatever the caller's, as long as the calls in between are
// the same (the same program, the same path). Exceptions pass through.

#include <cstddef>
#include <functional>

constexpr std::size_t StackPeriod = 65536;
// Where within StackPeriod the ranking's rounds run.
constexpr std::size_t StackPlaceOffset = 2048;

// Offset below StackPeriod.
void RunAtStackOffset(std::size_t Offset, const std::function<void()> &Body);

// The calling frame's address modulo StackPeriod, for checking a placement.
std::size_t StackOffsetHere();
