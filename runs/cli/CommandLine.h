#pragma once
// The one parser of the command line, driven by the option table
// (runs/cli/OptionTable.h). The program turns the parsed line into its typed
// options once (runs/cli/ProgramOptions.h):
//
//   const TCommandLine Line = ParseCommandLine(Arguments);
//   if (Line.Has("-B")) ...;                 // letters by their "-X" name
//   const std::string File = Line.Value("--json");
//
// ParseCommandLine raises EUsageError for the first mistake in the order of
// the arguments: a value missing ("--json" at the end, or followed by another
// option), a value refused by the row's check, a value option given twice,
// a value given to a flag; then for an option whose companion is missing
// ("--json" without "-B") and for a command of its own ("--chart") given
// with anything it does not take. Arguments that are no option are kept in
// Unknown(), never an error here: with a screen they do nothing.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runs/cli/OptionTable.h"
#include "runs/cli/UsageError.h"

class TCommandLine {
 public:
  bool Has(const std::string &Name) const { return Given.count(Name) != 0; }
  // The first value of the option; empty when it is absent or a flag.
  std::string Value(const std::string &Name) const;
  // Every value in the order given (two per --chart).
  const std::vector<std::string> &Values(const std::string &Name) const;
  // The arguments that are none of the table's, in order.
  const std::vector<std::string> &Unknown() const { return UnknownArguments; }
  // No argument at all.
  bool Empty() const { return Given.empty() && UnknownArguments.empty(); }

 private:
  friend TCommandLine ParseCommandLine(const std::vector<std::string> &Arguments, const std::vector<TOption> &Table);
  std::map<std::string, std::vector<std::string>> Given;
  std::vector<std::string> UnknownArguments;
};

// Table is the program's own but for tests of the parser.
TCommandLine ParseCommandLine(const std::vector<std::string> &Arguments,
                              const std::vector<TOption> &Table = OptionTable());

// Raises EUsageError for the first of the unknown arguments (TCommandLine's
// Unknown()), naming it, with the nearest option when it looks like a
// mistyped one, and Why after it.
void RefuseUnknownArguments(const std::vector<std::string> &Unknown, const std::string &Why);

// The one-line hint after a usage error about Option ("" for none):
// "Usage: strcomp-bench -B --json FILE  (strcomp-bench --help lists every option)".
std::string UsageHint(const std::string &Option);

// Writes "strcomp-bench: <message>" and the hint to standard error; returns
// the exit status of a usage error, 2.
int ReportUsageError(const EUsageError &Error);

constexpr int UsageErrorStatus = 2;
constexpr int RunFailureStatus = 1;

// Runs a command that ends the program: 0 when it ran through, a usage
// error reported with its hint (2), any other error named on standard
// error (1).
int CommandExitStatus(const std::function<void()> &Command);
