/*
 * Turns the arguments into option names with their values, driven by the rows of a table, and
 * words the errors for what does not fit. The parser makes one pass that records options and where
 * they first appear, then checks companions and stand-alone commands once the whole line is known.
 * Unknown arguments are only collected there; a caller that cannot ignore them passes them to
 * RefuseUnknownArguments. Mistakes travel as EUsageError with an option name, from which
 * ReportUsageError builds the usage hint.
 */
#include "runs/cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "runs/cli/OptionTable.h"

namespace {

// The letter row that Argument is: "-" or "/" and exactly the letter, either case.
const TOption *LetterOf(const std::vector<TOption> &Table, const std::string &Argument) {
  if (Argument.size() != 2 || (Argument[0] != '-' && Argument[0] != '/')) return nullptr;
  for (const TOption &Option : Table)
    if (Option.Kind == TOptionKind::Letter &&
        std::toupper(static_cast<unsigned char>(Argument[1])) == static_cast<unsigned char>(Option.Name[1]))
      return &Option;
  return nullptr;
}

// An argument that cannot be a value given after its option: the user left
// the value out. A value that begins with "-" goes after "=".
bool LooksLikeOption(const std::vector<TOption> &Table, const std::string &Argument) {
  // A path such as /tmp passes as a value because it is not exactly two characters long, while /b
  // is taken for the switch if the table has a B row.
  return Argument.empty() || Argument[0] == '-' || LetterOf(Table, Argument) != nullptr;
}

const TOption *FindIn(const std::vector<TOption> &Table, const std::string &Name) {
  for (const TOption &Option : Table)
    if (Name == Option.Name) return &Option;
  return nullptr;
}

std::string Quoted(const std::string &Text) { return "\"" + Text + "\""; }

// Counts the insertions, deletions and substitutions between A and B with a single row: Diagonal
// keeps the entry up and to the left before it is overwritten. For jsno and json the result is 2,
// since swapped neighbours cost two substitutions.
size_t EditDistance(const std::string &A, const std::string &B) {
  std::vector<size_t> Row(B.size() + 1);
  for (size_t J = 0; J <= B.size(); ++J) Row[J] = J;
  for (size_t I = 1; I <= A.size(); ++I) {
    size_t Diagonal = Row[0];
    Row[0] = I;
    for (size_t J = 1; J <= B.size(); ++J) {
      const size_t Above = Row[J];
      Row[J] = std::min({Row[J] + 1, Row[J - 1] + 1, Diagonal + (A[I - 1] == B[J - 1] ? 0 : 1)});
      Diagonal = Above;
    }
  }
  return Row[B.size()];
}

// The long option an unknown argument was probably meant to be, or "".
std::string NearestOption(const std::string &Argument) {
  const size_t Start = Argument.find_first_not_of("-/");
  if (Start == std::string::npos || Start == 0) return std::string();
  // For --jsno=x Start is 2 and the word is jsno; without an equals sign the length is huge and
  // substr stops at the end.
  const std::string Word = Argument.substr(Start, Argument.find('=') - Start);
  for (const TOption &Option : OptionTable()) {
    if (Option.Kind == TOptionKind::Letter) continue;
    const std::string Name = Option.Name + 2;
    // A prefix is enough, so --js can find --json. The distance needs three letters, because two
    // edits turn any two-letter word into any other. The first row that fits wins.
    if (Name.compare(0, Word.size(), Word) == 0 || (Word.size() >= 3 && EditDistance(Word, Name) <= 2))
      return Option.Name;
  }
  return std::string();
}

// The option with the options it needs in front: "--candidate FILE.o[:SYMBOL] --only --with CANDIDATE".
std::string ChainSynopsis(const TOption &Option) {
  std::string Text = OptionSynopsis(Option);
  const std::vector<std::string> Needed = RequiredOptions(Option);
  if (Needed.size() == 1) {
    // Follows a single companion back through its own companions, so rows must not need each other
    // in a circle.
    if (const TOption *First = FindOption(Needed.front())) Text = ChainSynopsis(*First) + " " + Text;
  } else if (!Needed.empty()) {
    // One of several: each, not only the first ("-B | --rank").
    std::string Choice;
    for (const std::string &Name : Needed) Choice += (Choice.empty() ? "" : " | ") + Name;
    Text = "{" + Choice + "} " + Text;
  }
  return Text;
}

}  // namespace

std::string TCommandLine::Value(const std::string &Name) const {
  const auto Found = Given.find(Name);
  return Found == Given.end() || Found->second.empty() ? std::string() : Found->second.front();
}

const std::vector<std::string> &TCommandLine::Values(const std::string &Name) const {
  // Static, so that the reference returned for an absent option stays valid.
  static const std::vector<std::string> None;
  const auto Found = Given.find(Name);
  return Found == Given.end() ? None : Found->second;
}

TCommandLine ParseCommandLine(const std::vector<std::string> &Arguments, const std::vector<TOption> &Table) {
  TCommandLine Line;
  for (const TOption &Option : Table)
    if (Option.Immediate && std::find(Arguments.begin(), Arguments.end(), Option.Name) != Arguments.end()) {
      // Indexing alone makes the entry, without values, and that is what Has looks for. The other
      // arguments stay unparsed and unchecked.
      Line.Given[Option.Name];
      return Line;
    }

  std::vector<const TOption *> InOrder;  // each option once, where it first appears
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string &Argument = Arguments[I];
    if (const TOption *Letter = LetterOf(Table, Argument)) {
      // Has must be asked before the entry is made below, or the letter would never enter InOrder
      // and would escape the checks after the loop.
      if (!Line.Has(Letter->Name)) InOrder.push_back(Letter);
      Line.Given[Letter->Name];
      continue;
    }
    const size_t Equals = Argument.find('=');
    const TOption *Option = Argument.compare(0, 2, "--") == 0 ? FindIn(Table, Argument.substr(0, Equals)) : nullptr;
    if (Option == nullptr || Option->Kind == TOptionKind::Letter) {
      Line.UnknownArguments.push_back(Argument);
      continue;
    }
    const std::string Name = Option->Name;
    const bool Inline = Equals != std::string::npos;
    std::vector<std::string> Values;
    switch (Option->Kind) {
      case TOptionKind::Flag:
        if (Inline) throw EUsageError(Name + " takes no value", Name);
        break;
      case TOptionKind::Value:
        if (Inline) {
          Values.push_back(Argument.substr(Equals + 1));
          if (Values.back().empty()) throw EUsageError(Name + " needs a value (" + OptionSynopsis(*Option) + ")", Name);
        } else {
          if (I + 1 >= Arguments.size() || LooksLikeOption(Table, Arguments[I + 1]))
            throw EUsageError(Name + " needs a value (" + OptionSynopsis(*Option) + ")", Name);
          Values.push_back(Arguments[++I]);
        }
        break;
      case TOptionKind::Pair:
        if (Inline) throw EUsageError(Name + " takes its two values as separate arguments (" + OptionSynopsis(*Option) + ")", Name);
        if (I + 2 >= Arguments.size() || LooksLikeOption(Table, Arguments[I + 1]) ||
            LooksLikeOption(Table, Arguments[I + 2]))
          throw EUsageError(Name + " needs two values (" + OptionSynopsis(*Option) + ")", Name);
        Values = {Arguments[I + 1], Arguments[I + 2]};
        I += 2;
        break;
      case TOptionKind::Letter: break;
    }
    // Must come before the insertion into Given, which makes Has true. A repeated flag passes and
    // changes nothing.
    if (Line.Has(Name) && Option->Kind != TOptionKind::Flag && !Option->Repeatable)
      throw EUsageError(Name + " may be given only once", Name);
    if (Option->CheckValue != nullptr)
      for (const std::string &Value : Values) Option->CheckValue(Name, Value);
    if (!Line.Has(Name)) InOrder.push_back(Option);
    // A repeatable option appends, so --with X --with Y keeps both in order; a flag leaves an
    // empty vector.
    std::vector<std::string> &Kept = Line.Given[Name];
    Kept.insert(Kept.end(), Values.begin(), Values.end());
  }

  // Waits for the end of the line because a companion may come later than the option that needs
  // it; one of several is enough. Going through InOrder reports the option typed first, where the
  // map would go by name.
  for (const TOption *Option : InOrder) {
    const std::vector<std::string> Needed = RequiredOptions(*Option);
    if (!Needed.empty() && std::none_of(Needed.begin(), Needed.end(), [&](const std::string &Name) { return Line.Has(Name); }))
      throw EUsageError(std::string(Option->Name) + " needs " + RequiredText(*Option), Option->Name);
  }
  for (const TOption *Command : InOrder) {
    if (!Command->Alone) continue;
    // Beside a stand-alone command only options whose sole companion is that command may stay; one
    // that lists it among alternatives is refused.
    for (const TOption *Other : InOrder)
      if (Other != Command && RequiredOptions(*Other) != std::vector<std::string>{Command->Name})
        throw EUsageError(std::string(Command->Name) + " does not go with " + Other->Name, Command->Name);
    if (!Line.UnknownArguments.empty())
      throw EUsageError(std::string(Command->Name) + " does not take the argument " + Quoted(Line.UnknownArguments[0]),
                        Command->Name);
  }
  return Line;
}

void RefuseUnknownArguments(const std::vector<std::string> &Unknown, const std::string &Why) {
  if (Unknown.empty()) return;
  const std::string &First = Unknown.front();
  std::string Message = "unknown argument " + Quoted(First);
  const std::string Nearest = NearestOption(First);
  if (!Nearest.empty()) Message += " (did you mean " + Nearest + "?)";
  // The nearest name goes along as the error's option, so the hint shows that option's usage.
  throw EUsageError(Message + "; " + Why, Nearest);
}

std::string UsageHint(const std::string &OptionName) {
  const TOption *Option = FindOption(OptionName);
  std::string Usage = Option != nullptr ? ChainSynopsis(*Option) : "[-C] [-B | -V] [OPTION ...]";
  if (Option != nullptr && Option->Alone)
    for (const TOption &Other : OptionTable())
      if (RequiredOptions(Other) == std::vector<std::string>{OptionName}) Usage += " [" + OptionSynopsis(Other) + "]";
  return "Usage: strcomp-bench " + Usage + "  (strcomp-bench --help lists every option)";
}

// The usage error is caught first, so that the general handler cannot turn it into status 1.
// Exceptions not derived from std::exception pass through.
int CommandExitStatus(const std::function<void()> &Command) {
  try {
    Command();
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return RunFailureStatus;
  }
  return 0;
}

int ReportUsageError(const EUsageError &Error) {
  std::fprintf(stderr, "strcomp-bench: %s\n%s\n", Error.what(), UsageHint(Error.Option()).c_str());
  std::fflush(stderr);
  return UsageErrorStatus;
}
