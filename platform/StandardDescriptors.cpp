/*
 * Fills gaps among descriptors 0 to 2 with /dev/null and remembers whether standard output was
 * one.
 */
#include "platform/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool OutputClosed = false;

}  // namespace

void HoldStandardDescriptors() {
  // Ascending order matters: with 0 and 2 closed, 0 is filled first, so the open for 2 gets 2.
  for (int Descriptor = 0; Descriptor <= 2; ++Descriptor) {
    if (fcntl(Descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    if (Descriptor == STDOUT_FILENO) OutputClosed = true;
    // open() takes the lowest free number: this one.
    const int Opened = open("/dev/null", Descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (Opened >= 0 && Opened != Descriptor) {
      dup2(Opened, Descriptor);
      close(Opened);
    }
  }
}

bool StandardOutputWasClosed() { return OutputClosed; }
