/*
 * Keeps a separate stack per thread for calls of a candidate and words what such a call did wrong.
 * PrepareStack puts a page of known canary words directly above the stack's start, so a write into
 * the caller's frame shows as a changed word. FrameWrites finds and refills those words,
 * BreachText turns the breach bits and the recorded registers into text, and RaiseBreach throws
 * it. CanaryPage and CandidateCallState.Stack hold the same address and must change together.
 */
#include "platform/CandidateCall.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/CallingContract.h"

extern "C" {
__thread TCandidateCallState CandidateCallState;
}

namespace CandidateCall {
namespace {

// Enough for any leaf routine and then some; a deeper use faults on the
// inaccessible page below.
constexpr std::size_t StackBytes = 1024 * 1024;

// Null until this thread has a call stack; PrepareStack and FrameWrites both test for that.
thread_local std::uint32_t *CanaryPage = nullptr;
thread_local std::size_t CanaryWords = 0;

std::string Hex(std::uint32_t Value) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "0x%.8X", Value);
  return Text;
}

}  // namespace

bool PrepareStack() {
  if (CanaryPage != nullptr) return true;
  const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Inaccessible page, stack, canary page, inaccessible page.
  const std::size_t Total = Page + StackBytes + Page + Page;
  // The whole range is reserved without access, and only its middle is opened below. The pages
  // left closed at both ends make an overrun in either direction fault instead of reaching other
  // memory.
  void *Base = mmap(nullptr, Total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (Base == MAP_FAILED) return false;
  char *Bytes = static_cast<char *>(Base);
  if (mprotect(Bytes + Page, StackBytes + Page, PROT_READ | PROT_WRITE) != 0) {
    munmap(Base, Total);
    return false;
  }
  CanaryPage = reinterpret_cast<std::uint32_t *>(Bytes + Page + StackBytes);
  CanaryWords = Page / 4;
  for (std::size_t I = 0; I < CanaryWords; ++I) CanaryPage[I] = CALL_CANARY;
  // The stack grows down from the first canary word, so the word just above its start is
  // CanaryPage[0].
  CandidateCallState.Stack = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(CanaryPage));
  return true;
}

// Swaps in another stack and returns the one before, so the caller can put it back with a second
// call. The canary words of the new stack are neither filled nor checked here.
TCallStack UseCallStack(const TCallStack &Stack) {
  const TCallStack Previous = {CanaryPage, CanaryWords};
  CanaryPage = Stack.Canaries;
  CanaryWords = Stack.Words;
  CandidateCallState.Stack = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(CanaryPage));
  return Previous;
}

std::string FrameWrites(bool Whole) {
  if (CanaryPage == nullptr) return "";
  const std::size_t Words = Whole ? CanaryWords : CALL_CANARY_WORDS_PER_CALL;
  std::string Text;
  // A run of words written with one value is named once: "[esp+8..68]".
  for (std::size_t I = 0; I < Words; ++I) {
    if (CanaryPage[I] == CALL_CANARY) continue;
    std::size_t Last = I;
    while (Last + 1 < Words && CanaryPage[Last + 1] == CanaryPage[I]) ++Last;
    if (!Text.empty()) Text += ", ";
    // Offsets count from the candidate's entry, where [esp] is the return address and word 0 lies
    // at esp+4. Equal values in words 1 to 16 therefore read "[esp+8..68]".
    Text += "[esp+" + std::to_string(4 + 4 * I);
    if (Last > I) Text += ".." + std::to_string(4 + 4 * Last);
    Text += "] = " + Hex(CanaryPage[I]);
    // Refilled so that a later check reports only new writes; it also means the same writes can be
    // described only once.
    for (std::size_t J = I; J <= Last; ++J) CanaryPage[J] = CALL_CANARY;
    I = Last;
  }
  return Text;
}

// Bits 0 to 3 of Breaches, Names and the first entries of Found share one register order; Found[4]
// is the stack pointer after the return.
std::string BreachText(std::uint32_t Breaches) {
  static const char *const Names[] = {"EBX", "ESI", "EDI", "EBP"};
  std::string Text;
  auto Add = [&](const std::string &Part) { Text += (Text.empty() ? "" : ", ") + Part; };
  for (int R = 0; R < 4; ++R)
    if (Breaches & (1u << R)) Add(std::string(Names[R]) + " changed to " + Hex(CandidateCallState.Found[R]));
  if (Breaches & CALL_BREACH_ESP) {
    // Compared with the stack now in use, so that stack must still be the one the call ran on.
    const long Moved = static_cast<long>(CandidateCallState.Found[4]) -
                       static_cast<long>(CandidateCallState.Stack);
    Add(Moved < 0 ? "stack pointer " + std::to_string(-Moved) + " bytes lower after the return"
                  : "stack pointer " + std::to_string(Moved) + " bytes higher after the return");
  }
  if (Breaches & CALL_BREACH_FRAME) {
    const std::string Writes = FrameWrites(true);
    Add("wrote to its caller's frame: " + (Writes.empty() ? std::string("?") : Writes));
  }
  return Text;
}

void RaiseBreach() {
  const std::string Text = BreachText(CandidateCallState.Breaches);
  // Cleared before the throw; otherwise this breach would still stand in the thread's state after
  // the exception.
  CandidateCallState.Breaches = 0;
  ClearDirectionFlag();
  throw ECallingContract(Text);
}

}  // namespace CandidateCall
