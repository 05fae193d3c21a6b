#include "platform/sandbox/SyscallFilter.h"

#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Why each call is there (a worker's validation, deep validation,
// benchmark and ranking sample, traced, use all but the allocator's spares):
//   read, write            the channel, and only it
//   exit, exit_group       the worker's end
//   rt_sigreturn           the end of every signal handler (faults, ticks)
//   rt_sigprocmask         siglongjmp puts the saved mask back after a fault
//   clock_gettime(64)      the thread's processor time, and the counter when
//                          the vDSO falls back
//   brk, mmap2, munmap, mprotect, mremap, madvise  the allocator and the
//                          guarded, mirrored and moved pages of validation;
//                          mmap2 and mprotect never with PROT_EXEC
//   timer_settime(64)      the fault guard re-arms its CPU-time deadline
//   getrusage              the thread's involuntary switches around a timed run
//   getcpu                 the CPU a timed run is on, when the vDSO falls back
//   futex                  the C library's locks (one thread: never contended)
//   getpid                 the fault guard's check that it is installed in this process
//   rt_sigaction           for SIGTRAP only: the deep validation's single-stepped
//                          cases put their step handler in and take it out again
// Neither open nor socket nor any process, file, signal or identity call
// beyond the own process number is on it.
const char *const Allowed[] = {"read",          "write",         "exit",          "exit_group",
                               "rt_sigreturn",  "rt_sigprocmask", "clock_gettime", "clock_gettime64",
                               "brk",           "mmap2",         "munmap",        "mprotect",
                               "mremap",        "madvise",       "timer_settime", "timer_settime64",
                               "getrusage",     "getcpu",        "futex",         "getpid",
                               "rt_sigaction"};

// Every descriptor above Keep and below it, but not Keep.
void CloseAllBut(int Keep) {
  for (int Descriptor = 0; Descriptor < Keep; ++Descriptor) close(Descriptor);
  if (syscall(SYS_close_range, static_cast<unsigned>(Keep) + 1, ~0u, 0u) != 0) {
    const long Last = sysconf(_SC_OPEN_MAX);
    for (long Descriptor = Keep + 1; Descriptor < (Last > 0 ? Last : 1024); ++Descriptor)
      close(static_cast<int>(Descriptor));
  }
}

}  // namespace

const std::vector<const char *> &AllowedSystemCalls() {
  static const std::vector<const char *> Names(std::begin(Allowed), std::end(Allowed));
  return Names;
}

void ConfineToAllowList(int Keep) {
  scmp_filter_ctx Filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!Filter) throw std::runtime_error("The system call filter cannot be made");
  const auto Fail = [&](const char *Name) {
    seccomp_release(Filter);
    throw std::runtime_error(std::string("The system call filter refuses ") + Name);
  };
  for (const char *Name : Allowed) {
    const int Number = seccomp_syscall_resolve_name(Name);
    // A call this kernel's table does not know is simply not allowed.
    if (Number == __NR_SCMP_ERROR) continue;
    int Added;
    if (std::strcmp(Name, "read") == 0 || std::strcmp(Name, "write") == 0)
      // Only the channel: every other descriptor is closed, and one the
      // kernel might hand out again (none can be made) is not reachable.
      Added = seccomp_rule_add(Filter, SCMP_ACT_ALLOW, Number, 1, SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(Keep)));
    else if (std::strcmp(Name, "rt_sigaction") == 0)
      // The trap signal alone: the guard's own handlers stay as installed.
      Added = seccomp_rule_add(Filter, SCMP_ACT_ALLOW, Number, 1, SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(SIGTRAP)));
    else if (std::strcmp(Name, "mmap2") == 0 || std::strcmp(Name, "mprotect") == 0)
      // Memory, never new code: the harness's code stays as it was mapped.
      Added = seccomp_rule_add(Filter, SCMP_ACT_ALLOW, Number, 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    else
      Added = seccomp_rule_add(Filter, SCMP_ACT_ALLOW, Number, 0);
    if (Added != 0) Fail(Name);
  }
  CloseAllBut(Keep);
  // seccomp_load sets no_new_privs itself (SCMP_FLTATR_CTL_NNP is on by default).
  const int Loaded = seccomp_load(Filter);
  seccomp_release(Filter);
  if (Loaded != 0)
    throw std::runtime_error(std::string("The system call filter cannot be loaded: ") + std::strerror(-Loaded));
}
