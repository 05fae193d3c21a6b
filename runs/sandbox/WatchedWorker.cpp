#include "runs/sandbox/WatchedWorker.h"

#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "base/time/SecondsSince.h"
#include "harness/context/RunProgress.h"
#include "platform/WorkerProcess.h"
#include "runs/sandbox/CandidateWorker.h"

namespace {

constexpr int PollMilliseconds = 20;
// The most read from the channel at once: a worker that floods it is seen
// at its length field, never buffered whole.
constexpr std::size_t ChunkBytes = 64 * 1024;

double WallFactor = 1;

}  // namespace

const char *SandboxBreakName(TSandboxBreak Break) {
  switch (Break) {
    case TSandboxBreak::NoReturn: return "No return";
    case TSandboxBreak::TooSlow: return "Too slow";
    case TSandboxBreak::SystemCall: return "Denied system call";
    case TSandboxBreak::Ended: return "Worker ended";
    case TSandboxBreak::Message: return "Broken message";
  }
  return "Worker ended";
}

ESandboxBreak::ESandboxBreak(TSandboxBreak Break, const std::string &How)
    : ECandidateFailure(std::string(SandboxBreakName(Break)) + (How.empty() ? "" : " (" + How + ")")), Break(Break) {}

TWatchedWorker::TWatchedWorker(const std::string &Program, const TCandidateCode &Code, int Copy, int Cpu) {
  Process = std::make_unique<TWorkerProcess>(Program,
                                             std::vector<std::string>{CandidateWorkerOption + std::to_string(getpid())});
  HaveCpuClock = clock_getcpuclockid(Process->Pid(), &CpuClock) == 0;
  TSandboxSetup Setup;
  Setup.Copy = static_cast<std::uint32_t>(Copy);
  Setup.Cpu = Cpu;
  Setup.Code = Code;
  // A worker gone already shows as the end of its channel.
  const std::vector<unsigned char> Message = SandboxSetupMessage(Setup);
  Process->Send(Message.data(), Message.size());
}

TWatchedWorker::~TWatchedWorker() = default;

pid_t TWatchedWorker::Pid() const { return Process->Pid(); }

double TWatchedWorker::CpuSeconds() const {
  timespec Used{};
  if (!HaveCpuClock || clock_gettime(CpuClock, &Used) != 0) return 0;
  return static_cast<double>(Used.tv_sec) + static_cast<double>(Used.tv_nsec) * 1e-9;
}

void TWatchedWorker::StretchWallBounds(double Factor) { WallFactor = Factor; }

void TWatchedWorker::Break(TSandboxBreak Kind, const std::string &How) {
  Process->Kill();
  Process->Reap();
  throw ESandboxBreak(Kind, How);
}

void TWatchedWorker::Refuse(const std::string &Why) { Break(TSandboxBreak::Message, Why); }

TSandboxReady TWatchedWorker::Ready() {
  // Its start may wait for the disk a little longer than a request may sleep.
  TWatchBounds Setup;
  Setup.SleepSeconds = 3;
  const std::optional<TSandboxReady> Ready = ParseSandboxReady(Await(Setup));
  if (!Ready) Refuse("not the message it had to send");
  if (Ready->SlowestCallNs > MaxCallNs)
    Break(TSandboxBreak::TooSlow, "a call on strings under 4 KiB took " + std::to_string(Ready->SlowestCallNs / 1000000) +
                                      " ms");
  return *Ready;
}

void TWatchedWorker::Send(const std::vector<unsigned char> &Message) {
  // Whatever came since the last reply was not asked for.
  unsigned char Byte;
  const ssize_t Read = recv(Process->Channel(), &Byte, 1, MSG_DONTWAIT | MSG_PEEK);
  if (!Received.empty() || Read > 0) Refuse("it sent a message nobody asked for");
  if (!Process->Send(Message.data(), Message.size())) Break(TSandboxBreak::Ended, Process->Reap());
}

std::vector<unsigned char> TWatchedWorker::Await(const TWatchBounds &Bounds) {
  const auto Start = std::chrono::steady_clock::now();
  const double CpuStart = CpuSeconds();
  auto LastByte = Start;
  // While a request is outstanding the worker's harness never sleeps: time
  // in which it slept without using the processor adds up here (a byte of
  // its reply starts it again, so a worker waiting for this program to read
  // its reply is never taken for asleep).
  double Asleep = 0;
  auto LastLook = Start;
  double CpuAtLook = CpuStart;
  for (;;) {
    if (const std::optional<std::uint32_t> Length = MessageLength(Received)) {
      if (*Length < 4 || *Length > MaxWorkerMessageBytes)
        Refuse("a message of " + std::to_string(*Length) + " bytes");
      if (Received.size() - 4 >= *Length) {
        if (Received.size() - 4 > *Length) Refuse("more than one message at once");
        std::vector<unsigned char> Message(Received.begin() + 4, Received.end());
        Received.clear();
        return Message;
      }
    }
    const std::vector<int> Readable = WaitForChannels({Process->Channel()}, PollMilliseconds);
    if (!Readable.empty()) {
      // Never more than the message needs (and one byte to see whether
      // another came with it), so a flood is never buffered.
      std::size_t Want = ChunkBytes;
      if (const std::optional<std::uint32_t> Length = MessageLength(Received))
        Want = std::min<std::size_t>(Want, 4 + *Length - Received.size() + 1);
      else
        Want = 4 - Received.size();
      unsigned char Chunk[ChunkBytes];
      const ssize_t Read = recv(Process->Channel(), Chunk, Want, MSG_DONTWAIT);
      if (Read == 0 || (Read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        const std::string How = Process->Reap();
        if (How.find("signal " + std::to_string(SIGSYS) + " ") != std::string::npos)
          throw ESandboxBreak(TSandboxBreak::SystemCall, How);
        throw ESandboxBreak(TSandboxBreak::Ended, How);
      }
      if (Read > 0) {
        Received.insert(Received.end(), Chunk, Chunk + Read);
        LastByte = std::chrono::steady_clock::now();
        Asleep = 0;
        continue;
      }
    }
    if (Bounds.Stop != nullptr && Bounds.Stop->StopRequested()) throw ERunStopped();
    const double Cpu = CpuSeconds();
    if (Cpu - CpuStart > Bounds.CpuSeconds || SecondsSince(Start) > Bounds.WallSeconds * WallFactor)
      Break(TSandboxBreak::NoReturn, Received.empty() ? "" : "in the middle of a message");
    // Nothing of a reply yet (a message begun and stalled is the stall's):
    // an interval it slept through, using next to no processor time, counts.
    const auto Now = std::chrono::steady_clock::now();
    const double Interval = std::chrono::duration<double>(Now - LastLook).count();
    if (Received.empty() && Cpu - CpuAtLook < Interval / 4 && Process->Asleep()) Asleep += Interval;
    LastLook = Now;
    CpuAtLook = Cpu;
    if (Asleep > Bounds.SleepSeconds) Break(TSandboxBreak::NoReturn, "asleep while its reply was awaited");
    if (!Received.empty() && SecondsSince(LastByte) > Bounds.StallSeconds) Refuse("a message begun and not finished");
  }
}
