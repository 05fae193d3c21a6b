#include "platform/LastWords.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/CandidateCall.h"

namespace {

// Two buffers: the one the handler may read, and the one being filled.
struct TText {
  std::string Bytes;
};
TText Buffers[2];
std::atomic<TText *> Pending{nullptr};
int Filling = 0;

void OnEnd(int Signal) {
  // The signal may come while a candidate runs, with system calls blocked:
  // open them first, or the write below would become the candidate's
  // verdict and the signal would be lost.
  CandidateCallState.Selector = 0;
  WriteLastWords();
  std::signal(Signal, SIG_DFL);
  sigset_t Only;
  sigemptyset(&Only);
  sigaddset(&Only, Signal);
  sigprocmask(SIG_UNBLOCK, &Only, nullptr);
  raise(Signal);
  _exit(128 + Signal);
}

}  // namespace

void InstallLastWords() {
  for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction Action;
    std::memset(&Action, 0, sizeof Action);
    Action.sa_handler = OnEnd;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigaction(Signal, &Action, nullptr);
  }
}

void SetLastWords(const std::string &Text) {
  if (Text.empty()) {
    Pending.store(nullptr);
    return;
  }
  TText &Next = Buffers[Filling];
  Pending.store(nullptr);  // the buffer about to change is no longer visible
  Next.Bytes = Text;
  Pending.store(&Next);
  Filling = 1 - Filling;
}

void WriteLastWords() {
  TText *Text = Pending.exchange(nullptr);
  if (Text == nullptr) return;
  const char *Bytes = Text->Bytes.data();
  std::size_t Left = Text->Bytes.size();
  while (Left > 0) {
    const ssize_t Written = write(STDOUT_FILENO, Bytes, Left);
    if (Written <= 0) break;
    Bytes += Written;
    Left -= static_cast<std::size_t>(Written);
  }
}
