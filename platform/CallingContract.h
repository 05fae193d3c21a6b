#pragma once
// The processor state a candidate must leave as it found it, beyond the
// registers: EFLAGS DF, AC and TF, the x87 control word, the x87 stack (top
// and tags: empty), and the control bits of MXCSR.
//
//   RunGuarded([&] { ...calls of a candidate... });
//   if (!CheckAndRestoreCallingContract().empty()) ...the entry failed...
//
// The state to keep is taken when the outermost guarded region of a thread
// is entered (RecordCallingContract); before any, it is the state a Linux
// process starts with. A region that ends by a fault or an
// exception has its state restored by the guard; one that ends normally is
// checked by its caller, once, after the region, never inside a timed loop.
// Inside a region, the harness calls ClearDirectionFlag before it hands
// memory to a library routine, so a flag left set by a candidate cannot
// turn the harness's own string instructions backwards.

#include <string>

#include "platform/FaultGuard.h"

// A candidate's doing: it fails the entry.
class ECallingContract : public ECandidateFailure {
 public:
  explicit ECallingContract(const std::string &Changes)
      : ECandidateFailure("Calling contract broken: " + Changes), Changes(Changes) {}
  std::string Changes;
};

// Takes the current state of the calling thread as the state to keep.
void RecordCallingContract();

// "" when the state is as recorded; otherwise what was left changed
// ("direction flag set", "x87 stack not empty", ...; several joined by ", "),
// after restoring the recorded state. A direction flag found set by
// ClearDirectionFlag since the last check counts as changed.
std::string CheckAndRestoreCallingContract();

// CheckAndRestoreCallingContract, raising ECallingContract when anything was
// changed.
void EnforceCallingContract();

// Clears the direction flag; a flag found set is reported by the next check.
void ClearDirectionFlag();
