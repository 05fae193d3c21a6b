#include "runs/cli/OptionDocs.h"

#include "candidates/table/CandidateTable.h"
#include "runs/cli/OptionTable.h"

namespace {

constexpr size_t HelpWidth = 79;
constexpr size_t HelpIndent = 8;

// Text broken into lines of at most Width columns, each starting with Indent blanks.
std::string Wrapped(const std::string &Text, size_t Indent, size_t Width = HelpWidth) {
  std::string Result, Line;
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find(' ', Start);
    if (End == std::string::npos) End = Text.size();
    const std::string Word = Text.substr(Start, End - Start);
    if (!Line.empty() && Indent + Line.size() + 1 + Word.size() > Width) {
      Result += std::string(Indent, ' ') + Line + "\n";
      Line.clear();
    }
    Line += (Line.empty() ? "" : " ") + Word;
    Start = End + 1;
  }
  if (!Line.empty()) Result += std::string(Indent, ' ') + Line + "\n";
  return Result;
}

std::string HelpOfRow(const TOption &Option) {
  std::string Help = Option.Help;
  if (Option.Requires != nullptr) Help = "with " + RequiredText(Option) + ": " + Help;
  return Help;
}

// Roff text: backslashes doubled, a minus that starts a word (an option) as
// \-, and a line that would start with a control character protected.
std::string Roff(const std::string &Text) {
  std::string Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\\') {
      Result += "\\\\";
    } else if (C == '-' && (I == 0 || std::string(" (\"/-[|").find(Text[I - 1]) != std::string::npos)) {
      Result += "\\-";
    } else {
      Result += C;
    }
  }
  if (!Result.empty() && (Result[0] == '.' || Result[0] == '\'')) Result = "\\&" + Result;
  return Result;
}

// An option's name: every hyphen a minus sign.
std::string RoffName(const std::string &Name) {
  std::string Text;
  for (const char C : Name) Text += C == '-' ? std::string("\\-") : std::string(1, C);
  return Text;
}

std::string RoffSynopsis(const TOption &Option) {
  std::string Text = "\\fB" + RoffName(Option.Name) + "\\fR";
  if (*Option.Values != 0) Text += " \\fI" + Roff(Option.Values) + "\\fR";
  return Text;
}

// The built-in candidate names, without copy letters, in list order.
std::string BuiltInCandidateNames() {
  std::string Names;
  for (int I = 0; I < EntryCount; I += CopiesPerCandidate) {
    std::string Name = CandidateTable[I].Name;
    Name.resize(Name.size() - 2);
    Names += (Names.empty() ? "" : " ") + Name;
  }
  return Names;
}

// The bash commands that complete one value of this kind.
std::string CompleteValue(TValueKind Kind) {
  switch (Kind) {
    case TValueKind::None: return "return";
    case TValueKind::AnyFile: return "_filedir; return";
    case TValueKind::ObjectFile: return "_filedir o; return";
    case TValueKind::TextFile: return "_filedir '@(txt|TXT)'; return";
    case TValueKind::PictureFile: return "_filedir '@(png|svg|PNG|SVG)'; return";
    case TValueKind::JsonFile: return "_filedir json; return";
    case TValueKind::ChartAxis: return "COMPREPLY=($(compgen -W \"linear log relative\" -- \"$cur\")); return";
    case TValueKind::BuiltInCandidate:
      return "COMPREPLY=($(compgen -W \"" + BuiltInCandidateNames() + "\" -- \"$cur\")); return";
  }
  return "return";
}

}  // namespace

std::string HelpText() {
  std::string Text = "Usage: strcomp-bench [-C] [-B | -V] [OPTION ...]\n"
                     "       strcomp-bench --chart RESULTS OUT [--block N] [--axis linear|log|relative]\n";
  Text += "Validate and time the StrComp candidates.\n\n";
  Text += Wrapped(ProgramDescription, 0);
  Text += "\nSwitches (\"-\" or \"/\" and the letter, either case: /b is -B):\n";
  for (const TOption &Option : OptionTable())
    if (Option.Kind == TOptionKind::Letter) Text += "  " + std::string(Option.Name) + Wrapped(HelpOfRow(Option), 6).substr(2 + 2);
  Text += "\nOptions:\n";
  for (const TOption &Option : OptionTable()) {
    if (Option.Kind == TOptionKind::Letter) continue;
    Text += "  " + OptionSynopsis(Option) + "\n" + Wrapped(HelpOfRow(Option), HelpIndent);
  }
  Text += "\nFiles written:\n" + Wrapped(FilesWritten, 2);
  Text += "\nExit status:\n";
  for (const TExitStatus &Status : ExitStatuses())
    Text += "  " + std::to_string(Status.Status) + Wrapped(Status.Meaning, 5).substr(3);
  return Text;
}

std::string ManPage(const std::string &Version) {
  std::string Page;
  Page += ".\\\" Made from the option table of strcomp-bench (runs/cli/OptionTable.cpp); do not edit.\n";
  Page += ".TH STRCOMP\\-BENCH 1 \"\" \"strcomp\\-bench " + Version + "\" \"User Commands\"\n";
  // Entry, option and file names must copy as they are: no hyphenation, no
  // break at a hyphen, lines left-aligned so none needs stretching.
  Page += ".nh\n.ad l\n.cflags 0 - \\- \\(hy\n";
  Page += ".SH NAME\nstrcomp\\-bench \\- " + Roff(ProgramSummary) + "\n";
  Page += ".SH SYNOPSIS\n.B strcomp\\-bench\n[\\fB\\-C\\fR] [\\fB\\-B\\fR | \\fB\\-V\\fR] [\\fIOPTION\\fR ...]\n.br\n";
  Page += ".B strcomp\\-bench\n\\fB\\-\\-chart\\fR \\fIRESULTS OUT\\fR [\\fB\\-\\-block\\fR \\fIN\\fR] "
          "[\\fB\\-\\-axis\\fR \\fIlinear\\fR|\\fIlog\\fR|\\fIrelative\\fR]\n";
  Page += ".SH DESCRIPTION\n" + Roff(ProgramDescription) + "\n";
  Page += ".PP\nThe switches are \\fB\\-\\fR or \\fB/\\fR followed by the letter, in either case: "
          "\\fB/b\\fR is \\fB\\-B\\fR.\n";
  Page += ".SH OPTIONS\n";
  for (const TOption &Option : OptionTable())
    Page += ".TP\n" + RoffSynopsis(Option) + "\n" + Roff(HelpOfRow(Option)) + "\n";
  Page += ".SH FILES\n" + Roff(FilesWritten) + "\n";
  Page += ".SH \"EXIT STATUS\"\n";
  for (const TExitStatus &Status : ExitStatuses())
    Page += ".TP\n.B " + std::to_string(Status.Status) + "\n" + Roff(Status.Meaning) + "\n";
  Page += ".SH ENVIRONMENT\n.TP\n.B QT_QPA_PLATFORM\n"
          "The window system to use. When it is not set, the program tries the screen it finds and falls back "
          "to Qt's offscreen platform, so unattended runs work without a screen.\n";
  Page += ".SH \"SEE ALSO\"\nThe candidate kit: \\fIshare/strcomp\\-bench/sdk\\fR under the installation prefix "
          "(\\fI/usr/share/strcomp\\-bench/sdk\\fR from the Debian package).\n";
  return Page;
}

std::string BashCompletion() {
  std::string Script =
      "# bash completion for strcomp-bench; made from its option table "
      "(runs/cli/OptionTable.cpp), do not edit.\n"
      "_strcomp_bench() {\n"
      "  local cur prev words cword split\n"
      "  _init_completion -s || return\n";
  Script += "  case $prev in\n";
  for (const TOption &Option : OptionTable())
    if (Option.Kind == TOptionKind::Value || Option.Kind == TOptionKind::Pair)
      Script += "    " + std::string(Option.Name) + ") " + CompleteValue(Option.Completes[0]) + " ;;\n";
  Script += "  esac\n";
  for (const TOption &Option : OptionTable())
    if (Option.Kind == TOptionKind::Pair)
      Script += "  if [[ $cword -ge 2 && ${words[cword-2]} == " + std::string(Option.Name) + " ]]; then " +
                CompleteValue(Option.Completes[1]) + "; fi\n";
  Script += "  $split && return\n";
  std::string Names;
  for (const TOption &Option : OptionTable())
    Names += (Names.empty() ? "" : " ") + std::string(Option.Name);
  Script += "  if [[ $cur == -* ]]; then\n"
            "    COMPREPLY=($(compgen -W \"" + Names + "\" -- \"$cur\"))\n"
            "    return\n"
            "  fi\n"
            "} && complete -F _strcomp_bench strcomp-bench\n";
  return Script;
}
