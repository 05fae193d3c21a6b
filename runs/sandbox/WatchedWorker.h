#pragma once
// A candidate worker seen from the program: started, set up, and watched
// from outside while it works. The program trusts none of it: a reply is
// taken only whole, within its length bound, within a bound of the worker's
// processor time (the kernel's accounting, clock_getcpuclockid) and of wall
// time, and only when nothing else came with it.
//
//   TWatchedWorker Worker(Program, Code, Copy, Cpu);
//   const TSandboxReady Ready = Worker.Ready();            // the probes' facts
//   Worker.Send(RequestMessage(Request));
//   const std::vector<unsigned char> Reply = Worker.Await(Bounds);
//
// Any breach ends the worker at once (SIGKILL) and raises ESandboxBreak,
// a candidate's failure with its class; the destructor ends a worker still
// running.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "platform/FaultGuard.h"
#include "runs/sandbox/SandboxMessages.h"

class TWorkerProcess;

// How a worker failed its entry, as the program classes it.
enum class TSandboxBreak {
  NoReturn,    // its bounds of processor or wall time passed without a reply, or it
               // slept (blocked, not using the processor) for SleepSeconds meanwhile
  TooSlow,     // a call on strings under 4 KiB took longer than MaxCallNs, or a
               // request the probe's speed could not do within its bounds
  SystemCall,  // killed by the allow-list (SIGSYS): a system call not on it
  Ended,       // it ended otherwise (a signal, an exit) before replying
  Message,     // it sent what the schema does not allow, or more than asked
};

// "No return", "Too slow", "Denied system call", "Worker ended", "Broken message".
const char *SandboxBreakName(TSandboxBreak Break);

class ESandboxBreak : public ECandidateFailure {
 public:
  ESandboxBreak(TSandboxBreak Break, const std::string &How);
  TSandboxBreak Break;
};

// The slowest honest call on strings under 4 KiB is far below this.
constexpr std::uint32_t MaxCallNs = 10 * 1000 * 1000;

class TRunProgress;

struct TWatchBounds {
  double CpuSeconds = 3;   // of the worker's processor time for this reply
  double WallSeconds = 10;
  double StallSeconds = 2;  // a message begun and not finished
  double SleepSeconds = 1;  // asleep (not running, not waiting for a processor) with no reply begun
  // When set, a Stop asked meanwhile ends the wait at once with ERunStopped
  // (the reply would be thrown away); the caller ends the worker.
  const TRunProgress *Stop = nullptr;
};

class TWatchedWorker {
 public:
  // Raises std::runtime_error when the worker cannot be started.
  TWatchedWorker(const std::string &Program, const TCandidateCode &Code, int Copy, int Cpu);
  ~TWatchedWorker();
  TWatchedWorker(const TWatchedWorker &) = delete;
  TWatchedWorker &operator=(const TWatchedWorker &) = delete;

  // The Ready message; ESandboxBreak as Await raises it, TooSlow when the
  // speed probe's slowest call passed MaxCallNs.
  TSandboxReady Ready();

  // Sends a request; raises ESandboxBreak (Message) when anything came
  // unasked-for since the last reply, (Ended) when the worker is gone.
  void Send(const std::vector<unsigned char> &Message);

  // The next reply's bytes after its length.
  std::vector<unsigned char> Await(const TWatchBounds &Bounds);

  // Raises ESandboxBreak (Message) and ends the worker: a reply that its
  // parser refused.
  [[noreturn]] void Refuse(const std::string &Why);

  // The worker's processor time so far, seconds (kernel accounting).
  double CpuSeconds() const;

  pid_t Pid() const;

  // For tests: every wall bound (not the sleep's) times Factor, so that only
  // the processor-time bounds and the watch of a sleeping worker end one.
  static void StretchWallBounds(double Factor);

 private:
  [[noreturn]] void Break(TSandboxBreak Kind, const std::string &How);
  std::unique_ptr<TWorkerProcess> Process;
  std::vector<unsigned char> Received;
  clockid_t CpuClock = 0;
  bool HaveCpuClock = false;
};
