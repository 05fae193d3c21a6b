#pragma once
// A command line that cannot be carried out as written: the program says why,
// prints a one-line usage hint and exits with status 2 (ReportUsageError in
// runs/cli/CommandLine.h).
//
//   throw EUsageError("--json needs -B", "--json");

#include <stdexcept>
#include <string>

class EUsageError : public std::invalid_argument {
 public:
  // Option names the table row the mistake is about ("--json", "-B"); empty
  // when the argument is none of the program's.
  explicit EUsageError(const std::string &Message, std::string Option = std::string())
      : std::invalid_argument(Message), OptionName(std::move(Option)) {}
  const std::string &Option() const { return OptionName; }

 private:
  std::string OptionName;
};
