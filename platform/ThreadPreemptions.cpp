/*
 * Asks getrusage about this thread alone, not the whole process.
 */
#include "platform/ThreadPreemptions.h"

#include <sys/resource.h>

long ThreadPreemptions() {
  rusage Usage{};
  return getrusage(RUSAGE_THREAD, &Usage) == 0 ? Usage.ru_nivcsw : 0;
}
