#include "platform/StackPlacement.h"

#include <alloca.h>

#include <cstdint>

namespace {

// Kept out of line so that the gap below stays between the caller and Body.
__attribute__((noinline)) void CallBody(const std::function<void()> &Body) { Body(); }

}  // namespace

__attribute__((noinline)) std::size_t StackOffsetHere() {
  volatile char Here = 0;
  return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(&Here) % StackPeriod);
}

__attribute__((noinline)) void RunAtStackOffset(std::size_t Offset, const std::function<void()> &Body) {
  volatile char Here = 0;
  const std::uintptr_t At = reinterpret_cast<std::uintptr_t>(&Here);
  // Moving the stack down by Gap puts this frame's Here at Offset modulo the
  // period; every frame below it moves with it. The stack steps by 16 bytes,
  // so does the gap (alloca rounds to 16 as well).
  const std::uintptr_t Gap = ((At - Offset) % StackPeriod) & ~std::uintptr_t{15};
  volatile char *Below = static_cast<volatile char *>(alloca(Gap + 16));
  Below[0] = 0;
  CallBody(Body);
  Below[0] = 0;  // the gap lives until Body has returned
}
