#pragma once
// The seconds of the steady clock since a moment of it.
//
//   const auto Start = std::chrono::steady_clock::now();
//   ... if (SecondsSince(Start) > Bound) ...

#include <chrono>

inline double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}
