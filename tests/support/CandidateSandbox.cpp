// Every test program that knows the built program runs loaded candidates
// where the program does: in its candidate workers, the built program
// started with the private argument (runs/sandbox/).
#ifdef STRCOMP_BENCH_EXE
#include "runs/sandbox/SandboxRunner.h"

namespace {

const TSandboxScope TestSandbox(STRCOMP_BENCH_EXE);

}  // namespace
#endif
