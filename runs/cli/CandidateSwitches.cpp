#include "runs/cli/CandidateSwitches.h"

#include <algorithm>

#include "candidates/table/CandidateTable.h"

namespace {

// The value of Option at Arguments[I], as the next argument or after "=";
// advances I past what it used. False when Arguments[I] is not Option.
bool TakeValue(const std::vector<std::string> &Arguments, size_t &I, const std::string &Option, std::string &Value) {
  const std::string &Argument = Arguments[I];
  if (Argument.compare(0, Option.size() + 1, Option + "=") == 0) {
    Value = Argument.substr(Option.size() + 1);
  } else if (Argument == Option) {
    if (I + 1 >= Arguments.size()) throw EBadSwitch(Option + " needs a value");
    Value = Arguments[++I];
  } else {
    return false;
  }
  if (Value.empty()) throw EBadSwitch(Option + " needs a value");
  return true;
}

}  // namespace

std::vector<int> BuiltInEntriesOf(const std::string &Name) {
  std::vector<int> Entries;
  for (int I = 0; I < EntryCount; ++I)
    if (std::string(CandidateTable[I].Name) == Name + "_" + char('a' + I % CopiesPerCandidate)) Entries.push_back(I);
  return Entries;
}

TCandidateSwitches ParseCandidateSwitches(const std::vector<std::string> &Arguments) {
  TCandidateSwitches Switches;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    std::string Value;
    if (TakeValue(Arguments, I, "--candidate", Value)) {
      if (!Switches.Candidate.empty()) throw EBadSwitch("--candidate may be given once only");
      Switches.Candidate = Value;
    } else if (TakeValue(Arguments, I, "--with", Value)) {
      if (BuiltInEntriesOf(Value).size() != CopiesPerCandidate)
        throw EBadSwitch("--with " + Value + ": no such built-in candidate (give a name such as StrComp_Vol_IA32_8)");
      // A candidate named twice runs once.
      if (std::find(Switches.With.begin(), Switches.With.end(), Value) == Switches.With.end())
        Switches.With.push_back(Value);
    } else if (Arguments[I] == "--only") {
      Switches.Only = true;
    }
  }
  if (Switches.Only && Switches.Candidate.empty()) throw EBadSwitch("--only needs --candidate FILE.o");
  if (!Switches.With.empty() && !Switches.Only) throw EBadSwitch("--with belongs to --only");
  return Switches;
}
