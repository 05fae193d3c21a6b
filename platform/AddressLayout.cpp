/*
 * Turns address randomisation off by setting a personality flag, which execve keeps, and starting
 * the same executable again in place of the process.
 */
#include "platform/AddressLayout.h"

#include <sys/personality.h>
#include <unistd.h>

namespace {

constexpr unsigned long QueryOnly = 0xffffffff;

}  // namespace

bool AddressRandomizationOff() {
  const int Current = personality(QueryOnly);
  return Current != -1 && (Current & ADDR_NO_RANDOMIZE) != 0;
}

void ReenterWithoutAddressRandomization(char **Argv) {
  const int Current = personality(QueryOnly);
  if (Current == -1 || (Current & ADDR_NO_RANDOMIZE) != 0) return;
  // The flag is read back before the restart, because the restarted program tests it too: one that
  // did not stick would lead to restart after restart.
  if (personality(static_cast<unsigned long>(Current) | ADDR_NO_RANDOMIZE) == -1 || !AddressRandomizationOff()) return;
  execv("/proc/self/exe", Argv);
  // Not started again: the run goes on with the layout it has.
  personality(static_cast<unsigned long>(Current));
}
