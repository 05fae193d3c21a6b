/*
 * Keeps the command line as constant data, with the small functions that read it. Each row carries
 * its own help text, its companions and, where a value needs one, a pointer to a check that raises
 * EUsageError. The lookup and text helpers only read a row, and the option docs walk the same rows
 * to build help, the man page and the completion script. The shared paragraphs and the exit
 * statuses stand beside the table, so those texts take their wording from one place.
 */
#include "runs/cli/OptionTable.h"

#include "harness/analysis/ChartModel.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/cli/JobsOption.h"
#include "runs/cli/RankOption.h"
#include "runs/cli/UsageError.h"

namespace {

using K = TOptionKind;
using V = TValueKind;

// The fields are positional, in the order of TOption: after the help text come Requires,
// Repeatable, Alone, Completes and CheckValue. An empty {} for Completes gives TValueKind::None
// twice, and {V::JsonFile} leaves the second None; a Pair uses the second for its second value.
// Immediate is left out except for --help and --version, which set it to true. Values must be ""
// and not nullptr when there are none, because the synopsis functions read its first character.
// Help texts are plain text: wrapping and roff escapes are added when the docs are made.
const std::vector<TOption> Rows = {
    {"-C", K::Letter, "", "delete the validation and benchmark results files of the current folder first", nullptr,
     false, false, {}, nullptr},
    {"-B", K::Letter, "",
     "benchmark all entries, append the block to the benchmark results file and exit", nullptr, false, false, {},
     nullptr},
    {"-V", K::Letter, "",
     "validate all entries, append the block to the validation results file and exit (only when -B is absent)",
     nullptr, false, false, {}, nullptr},
    {"--deep-validate", K::Flag, "",
     "run the deep validation over all entries, append the block to the deep validation results file and exit "
     "(only when -B and -V are absent)",
     nullptr, false, false, {}, nullptr},
    {"--jobs", K::Value, "N",
     "validate in N worker processes of this program (Validate All, -V, --deep-validate, the validation parts "
     "of --only); default: the CPUs the program may run on; 1 validates in the program itself; benchmarks "
     "always run in the program, one after the other; a loaded candidate's entries run only in sandboxed "
     "workers of their own, one at a time",
     nullptr, false, false, {}, CheckJobs},
    {"--rank", K::Flag, "",
     "rank all entries in rounds made to reproduce on a busy machine (at most a minute, or --rank-seconds), "
     "append the block to the ranking file, print a summary table and exit (only when -B and -V are absent)",
     nullptr, false, false, {}, nullptr},
    {RankSecondsOption, K::Value, "S",
     "the ranking's time budget in seconds, 1 to 3600 (default 60), for --rank and for the window's Rank "
     "button, a hard limit once ten rounds are made; the ranking ends earlier once every place is settled",
     nullptr, false, false, {}, CheckRankSeconds},
    {"--with-strcmp", K::Flag, "",
     "rank the C library's strcmp too, as the entry libc_strcmp (called through a thunk of the candidates' "
     "calling contract), for --rank and for the window's Rank button",
     nullptr, false, false, {}, nullptr},
    {"--profile", K::Flag, "",
     "time every built-in candidate's fastest copy and the C library's strcmp over string lengths 0 to 4096 at "
     "six mutual alignments of the two strings, append the block to the profile file, print where each one "
     "wins and exit",
     nullptr, false, false, {}, nullptr},
    {"--profile-budget", K::Value, "SECONDS",
     "the profile's time in seconds (default 180, about three minutes in all; at least 20 rounds are made in any case)", "--profile", false,
     false, {}, CheckPositiveNumber},
    {"--all-copies", K::Flag, "", "profile all four copies of each candidate, not only the fastest", "--profile",
     false, false, {}, nullptr},
    {"--profile-of", K::Value, "CANDIDATE",
     "profile only this built-in candidate, for example StrComp_Vol_IA32_8 (may be repeated), beside the C "
     "library's strcmp",
     "--profile", true, false, {V::BuiltInCandidate}, CheckBuiltInCandidate},
    {"--json", K::Value, "FILE",
     "also write the run to FILE as JSON in Google Benchmark's format, for its compare.py: every timed run of -B, "
     "one record per ten rounds of --rank, or one benchmark per point of --profile (--json=FILE for a name that begins with \"-\")",
     "-B|--rank|--profile", false, false, {V::JsonFile}, nullptr},
    {"--candidate", K::Value, "FILE.o[:SYMBOL]",
     "load your own candidate, an ELF32 i386 object made with gcc -m32 -c (see the candidate kit: sdk/ in the "
     "sources, share/strcomp-bench/sdk when installed), as entries 64 to 67 (SYMBOL_a to SYMBOL_d); SYMBOL "
     "defaults to the only global function named StrComp_...; with -V or -B the runs cover these entries too",
     nullptr, false, false, {V::ObjectFile}, nullptr},
    {"--only", K::Flag, "",
     "validate, deep-validate and benchmark only the loaded candidate's four entries (and those of --with), "
     "print the report lines (benchmarks fastest first), leave the results files alone and exit",
     "--candidate", false, false, {}, nullptr},
    {"--replay", K::Value, "COUNTEREXAMPLE",
     "run the one case a counterexample of the deep validation describes, as printed (the whole field or the "
     "case from \"P1 \" on), against the loaded candidate in a fresh worker, print its verdict line and exit",
     "--candidate", false, false, {}, nullptr},
    {"--with", K::Value, "CANDIDATE",
     "also the four copies of a built-in candidate, for example StrComp_Vol_IA32_8 (may be repeated)", "--only",
     true, false, {V::BuiltInCandidate}, CheckBuiltInCandidate},
    {"--chart", K::Pair, "RESULTS OUT",
     "draw the last benchmark or ranking block of the results file RESULTS as a picture OUT, PNG or SVG by its "
     "extension (.png, .svg), without a window, and exit",
     nullptr, false, true, {V::TextFile, V::PictureFile}, nullptr},
    {"--block", K::Value, "N", "draw block N instead of the last one, 1 the oldest", "--chart", false, false, {},
     CheckPositiveNumber},
    {"--axis", K::Value, "linear|log|relative",
     "the figure axis: linear (the default), logarithmic, or relative to the fastest entry", "--chart", false,
     false, {V::ChartAxis}, CheckChartAxis},
    {"--import", K::Value, "FILE|FOLDER",
     "import results files (ranking, Benchmark All, validation, deep validation and profile blocks; a folder: its "
     ".txt files) "
     "into the standings store, each file whole or not at all, a block already there skipped, and exit; the "
     "arguments after it are imported too (may be repeated)",
     nullptr, true, false, {V::AnyFile}, nullptr},
    {"--store", K::Value, "URL",
     "the standings store: a SQLite file, or postgresql://... for a shared server (default: "
     "$XDG_DATA_HOME/strcomp-bench/standings.sqlite); with -B, -V, --rank, --deep-validate or --profile the run's "
     "block is stored there too",
     "--import|--standings|-B|-V|--rank|--deep-validate|--profile", false, false, {V::AnyFile}, nullptr},
    {"--standings", K::Flag, "",
     "print the standings of the store: per target the candidates by their best copy, with places, intervals "
     "and the machines and runs behind them, where each wins over length (from profiles), and the blended choice "
     "across targets, and exit",
     nullptr, false, false, {}, nullptr},
    {"--target", K::Value, "TARGET", "only the standings of this target, for example Blended_SSE2_AMD_F25_M1",
     "--standings", false, false, {}, nullptr},
    {"--format", K::Pair, "text|json|html FILE",
     "write the standings as text, JSON or a static HTML page with a heat map to FILE (/dev/stdout for standard "
     "output; without --format: text on standard output)",
     "--standings", false, false, {V::None, V::AnyFile}, nullptr},
    {"--help", K::Flag, "", "show this text and exit", nullptr, false, false, {}, nullptr, true},
    {"--version", K::Flag, "", "show the version and exit", nullptr, false, false, {}, nullptr, true},
};

}  // namespace

// The reference stays valid for the whole run. Rows is filled during this file's static
// initialization, so a static initializer in another file must not rely on it.
const std::vector<TOption> &OptionTable() { return Rows; }

// The comparison is exact and case-sensitive: "-B" is found, while "/b", "-b" and "--json=FILE"
// are not, so a caller has to bring a name into the table's spelling first. The pointer leads into
// Rows and is not to be freed.
const TOption *FindOption(const std::string &Name) {
  for (const TOption &Option : Rows)
    if (Name == Option.Name) return &Option;
  return nullptr;
}

// The value names are appended as the row writes them, so a Pair needs no case of its own:
// "--chart" and "RESULTS OUT" give "--chart RESULTS OUT".
std::string OptionSynopsis(const TOption &Option) {
  std::string Text = Option.Name;
  // Without this test an option that takes no value would end in a stray blank.
  if (*Option.Values != 0) Text += std::string(" ") + Option.Values;
  return Text;
}

// Names are cut at each '|' and not trimmed, so a row must write its alternatives without blanks
// around the bar.
std::vector<std::string> RequiredOptions(const TOption &Option) {
  std::vector<std::string> Names;
  if (Option.Requires == nullptr) return Names;
  const std::string All = Option.Requires;
  // For "-B|--rank|--profile" (19 characters) the bars are at 2 and 9, so Start goes 0, 3, 10. The
  // last search finds no bar, End becomes 19, and Start = 20 ends the loop. The <= lets Start
  // equal the length, where substr still gives an empty string: an empty text or one ending in a
  // bar yields an empty name.
  for (size_t Start = 0; Start <= All.size();) {
    size_t End = All.find('|', Start);
    if (End == std::string::npos) End = All.size();
    Names.push_back(All.substr(Start, End - Start));
    Start = End + 1;
  }
  return Names;
}

// Turns "-B|--rank|--profile" into "-B or --rank or --profile", which the help puts after "with".
// An option without companions gives an empty text.
std::string RequiredText(const TOption &Option) {
  std::string Text;
  for (const std::string &Name : RequiredOptions(Option)) Text += (Text.empty() ? "" : " or ") + Name;
  return Text;
}

// The header's extern declarations give this constant and the next two external linkage; a const
// at namespace scope would otherwise be local to this file. The man page sets this line after the
// program's name, while HelpText has a sentence of its own, so a change here does not reach
// --help.
const char *const ProgramSummary = "validate and time the StrComp candidates";

// Help wraps this at blanks and the man page escapes it for roff, so it holds neither line breaks
// nor markup. The counts in it are plain text and do not follow the candidate table.
const char *const ProgramDescription =
    "Without arguments the window opens: it lists the 64 entries (16 implementations of StrComp, four "
    "byte-identical copies each), validates and times the selected one or all of them, and analyses the "
    "report. With -B, -V, --deep-validate, --rank, --profile, --only, --chart, --import or --standings the program runs unattended and exits. Arguments "
    "that are none of the options below are ignored when a window opens; without a screen they are an error.";

// The file name patterns are written out by hand here: a change to how results files are named has
// to be repeated in this text.
const char *const FilesWritten =
    "-V, -B, --deep-validate, --rank and --profile append one block to their results file in the current folder: "
    "StrComp_<version>_Validation_<target>.txt, StrComp_<version>_Benchmark_<target>.txt, "
    "StrComp_<version>_DeepValidation_<target>.txt, StrComp_<version>_Ranking_<target>.txt and "
    "StrComp_<version>_Profile_<target>.txt (<target> names "
    "the processor). A results file is rewritten whole "
    "through a temporary file beside it. --json and --chart write the file they name; --only and --help write "
    "to standard output only. The window's Save writes the report where you choose. --import (and a run with "
    "--store) writes the standings store, by default $XDG_DATA_HOME/strcomp-bench/standings.sqlite.";

// Help and the man page list these in this order. The list is built at the first call, so it does
// not depend on the order of static initialization.
const std::vector<TExitStatus> &ExitStatuses() {
  // Help lines up the meanings for statuses of one digit: two blanks, the digit and two more
  // blanks make the 5 columns by which later lines are indented. A status of two digits would push
  // its first line one column to the right.
  static const std::vector<TExitStatus> Statuses = {
      {0, "the run or command finished (whatever the verdicts), or the window was closed"},
      {1, "a run failed: a file could not be read or written, a candidate could not be loaded, or standard "
          "output could not be written; the reason is on standard error"},
      {2, "a usage error: an option without its value or companion, a bad value, or, without a screen, an "
          "argument that would do nothing; nothing was run"},
  };
  return Statuses;
}

// Meant for the CheckValue field: it returns nothing and reports a bad value only by raising
// EUsageError with the option's name. The rows of --profile-budget and --block use it.
void CheckPositiveNumber(const std::string &Option, const std::string &Value) {
  // Nine digits at most keep the value to 999999999, which fits an int, so std::stoi cannot
  // overflow. Signs, blanks and decimal points are refused, but leading zeros pass: "007" counts
  // as 7.
  const bool Digits = !Value.empty() && Value.size() <= 9 && Value.find_first_not_of("0123456789") == std::string::npos;
  // The order matters: std::stoi runs only on text known to be digits, as it would raise an
  // exception of its own on "abc". What is left to refuse here is zero, "0" or "000".
  if (!Digits || std::stoi(Value) < 1)
    throw EUsageError(Option + " needs a number from 1 on, not \"" + Value + "\"", Option);
}

// ChartAxisNamed decides what is accepted, while the message spells the names out. A new axis
// therefore also needs this message, the row's value names and the word list of the bash
// completion changed.
void CheckChartAxis(const std::string &Option, const std::string &Value) {
  if (!ChartAxisNamed(Value)) throw EUsageError(Option + " is linear, log or relative, not \"" + Value + "\"", Option);
}
