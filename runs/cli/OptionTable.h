#pragma once
// The program's command line as one table: every switch and long option with
// its values, its help text and the rules the parser checks. `--help`, the
// man page strcomp-bench.1 and the bash completion are made from it
// (runs/cli/OptionDocs.h), so a new option is one row here plus its field in
// the program's typed options (runs/cli/ProgramOptions.h):
//
//   {"--jobs", TOptionKind::Value, "N", "run validations in N worker processes", "-V",
//    false, false, {TValueKind::None}, CheckPositiveNumber},
//   ...
//   Options.Jobs = std::stoul(Line.Value("--jobs"));   // in ProgramOptionsOf
//
// Rows keep the order in which --help and the man page list them.

#include <string>
#include <vector>

enum class TOptionKind {
  Letter,  // a classic switch: "-" or "/" and the letter, either case ("-B", "/b")
  Flag,    // a long option without a value ("--only")
  Value,   // a long option with one value ("--json FILE" or "--json=FILE")
  Pair     // a long option followed by two values ("--chart RESULTS OUT")
};

// What a value is, for the completion.
enum class TValueKind { None, AnyFile, ObjectFile, TextFile, PictureFile, JsonFile, BuiltInCandidate, ChartAxis };

struct TOption {
  const char *Name;    // "-B" for a letter, "--json" for a long option
  TOptionKind Kind;
  const char *Values;  // the value names shown in help ("FILE", "RESULTS OUT"), "" without
  const char *Help;    // what it does, one paragraph
  // The option without which this one does nothing ("-B"), or alternatives
  // of which one must be given ("-B|--rank"); nullptr for none.
  const char *Requires;
  bool Repeatable;       // a value option that may be given more than once
  bool Alone;            // a command of its own: only options that require it may go with it
  TValueKind Completes[2];
  // Checks one value; raises EUsageError naming the option. nullptr: any value.
  void (*CheckValue)(const std::string &Option, const std::string &Value);
  // Ends the parsing: when given, everything else on the line is left alone (--help).
  bool Immediate = false;
};

// Every row, in the order of --help.
const std::vector<TOption> &OptionTable();

// The row of Name ("--json", "-B"), or nullptr.
const TOption *FindOption(const std::string &Name);

// The option with its values as help shows it: "--json FILE", "-B".
std::string OptionSynopsis(const TOption &Option);

// The alternatives of Option.Requires, in order; none when it has none.
std::vector<std::string> RequiredOptions(const TOption &Option);

// "-B" or "-B or --rank": the companions as the texts name them.
std::string RequiredText(const TOption &Option);

// The texts beside the table that help and the man page share.
extern const char *const ProgramSummary;      // one line: what the program is
extern const char *const ProgramDescription;  // a paragraph: the window and the unattended runs
extern const char *const FilesWritten;        // which files the runs write, and where
struct TExitStatus {
  int Status;
  const char *Meaning;
};
const std::vector<TExitStatus> &ExitStatuses();

// Value checks for rows.
void CheckPositiveNumber(const std::string &Option, const std::string &Value);
void CheckChartAxis(const std::string &Option, const std::string &Value);  // linear, log or relative
