#include "runs/cli/JobsOption.h"

namespace {

constexpr const char *Option = "--jobs";

unsigned JobsValue(const std::string &Text) {
  unsigned long Value = 0;
  bool Digits = !Text.empty() && Text.size() <= 4;
  for (const char C : Text) {
    if (C < '0' || C > '9') Digits = false;
    if (Digits) Value = Value * 10 + static_cast<unsigned long>(C - '0');
  }
  if (!Digits || Value < 1 || Value > MaxJobs)
    throw EBadJobs("--jobs needs a number of worker processes from 1 to " + std::to_string(MaxJobs) + ", not \"" +
                   Text + "\"");
  return static_cast<unsigned>(Value);
}

}  // namespace

unsigned JobsOption(const std::vector<std::string> &Arguments) {
  const std::string WithValue = std::string(Option) + "=";
  unsigned Jobs = 0;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string &Argument = Arguments[I];
    std::string Value;
    if (Argument == Option) {
      if (I + 1 >= Arguments.size()) throw EBadJobs("--jobs needs a number of worker processes");
      Value = Arguments[++I];
    } else if (Argument.compare(0, WithValue.size(), WithValue) == 0) {
      Value = Argument.substr(WithValue.size());
    } else {
      continue;
    }
    if (Jobs != 0) throw EBadJobs("--jobs is given twice");
    Jobs = JobsValue(Value);
  }
  return Jobs;
}
