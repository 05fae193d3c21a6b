/*
 * Turns the text of a results report into typed blocks and refuses the whole input at the first
 * line that does not fit. ParseResultsFile reads a regular file of bounded size and hands its text
 * to ParseResultsText, which feeds it line by line to a TParser. The first header line opens a
 * block, the second must follow at once, and the lines after them are read by the block's kind
 * until an empty line, another header or the end closes it. Closing checks the block as a whole
 * and takes its digest. Refusals travel as EResultsFileRefused, so a caller gets every block of
 * the text or none.
 */
#include "runs/standings/blocks/StandingsBlock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "base/errors/FileErrors.h"
#include "base/text/Format.h"
#include "harness/analysis/ChartModel.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/FileNames.h"
#include "runs/files/ResultsFile.h"
#include "runs/files/ResultsFileNames.h"
#include "runs/standings/blocks/BlockDigest.h"

namespace {

// Searching backwards from position 0 can match only there, so a long text is not scanned for the
// prefix.
bool StartsWith(const std::string &Text, const std::string &Prefix) { return Text.rfind(Prefix, 0) == 0; }

bool EndsWith(const std::string &Text, const std::string &Suffix) {
  return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// Empty fields are kept, so a line with n tabs gives n + 1 fields: "a\t\tb" gives three and an
// empty line gives one. The callers' checks of the field count rely on this.
std::vector<std::string> Fields(const std::string &Line) {
  std::vector<std::string> Result;
  size_t Start = 0;
  for (;;) {
    const size_t Tab = Line.find('\t', Start);
    Result.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) return Result;
    Start = Tab + 1;
  }
}

struct TKindWord {
  TBlockKind Kind;
  const char *Name;
};
// Read both ways: header text to kind, and kind to name. No name followed by " version " begins
// another one, so the order of the rows does not matter; a new kind needs a row here before its
// header is recognised.
constexpr TKindWord KindWords[] = {{TBlockKind::Ranking, "ranking"},
                                   {TBlockKind::Benchmark, "benchmark"},
                                   {TBlockKind::Validation, "validation"},
                                   {TBlockKind::DeepValidation, "deep validation"},
                                   {TBlockKind::Profile, "profile"}};

// Header line 1: "[<stamp>] Running "<program>" <kind> version <version>
// with compiler settings: "<settings>"."
bool ParseHeaderLine1(const std::string &Line, TStandingsBlock &Block) {
  if (!StartsWith(Line, "[")) return false;
  const size_t Close = Line.find("] Running \"");
  if (Close == std::string::npos) return false;
  // 11 is the length of "] Running \"", so the search starts at the program's first character. The
  // name ends at the first quote that a space follows.
  const size_t ProgramEnd = Line.find("\" ", Close + 11);
  if (ProgramEnd == std::string::npos) return false;
  const std::string Rest = Line.substr(ProgramEnd + 2);
  for (const TKindWord &Word : KindWords) {
    const std::string Lead = std::string(Word.Name) + " version ";
    if (!StartsWith(Rest, Lead)) continue;
    const size_t Settings = Rest.find(" with compiler settings: \"", Lead.size());
    if (Settings == std::string::npos || !EndsWith(Rest, "\".")) return false;
    // 26 is the length of " with compiler settings: \"", which puts From just after the opening
    // quote.
    const size_t From = Settings + 26;
    // In a text ending in settings: \". the opening quote also serves as the closing one; the size
    // is then From + 1, and the subtraction of 2 below would wrap around. Empty settings in their
    // own two quotes give exactly From + 2 and pass.
    if (Rest.size() < From + 2) return false;
    Block.Kind = Word.Kind;
    Block.Stamp = Line.substr(1, Close - 1);
    Block.Program = Line.substr(Close + 11, ProgramEnd - Close - 11);
    Block.Version = Rest.substr(Lead.size(), Settings - Lead.size());
    Block.Settings = Rest.substr(From, Rest.size() - From - 2);
    return !Block.Version.empty();
  }
  return false;
}

// A number with one decimal, either separator.
std::optional<double> Decimal(std::string Text) {
  for (char &C : Text)
    if (C == ',') C = '.';
  // strtod would also take signs, exponents, "inf" and leading blanks; only digits and points are
  // let through to it.
  if (Text.empty() || Text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char *End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  // A second point stops strtod early: "1.2.3" ends after "1.2" and is refused. A lone "."
  // converts nothing and is refused too.
  if (End != Text.c_str() + Text.size()) return std::nullopt;
  return Value;
}

// Takes one to four upper-case digits, so the value is at most FFFF and the conversion cannot
// overflow.
std::optional<unsigned> Hex(const std::string &Text) {
  if (Text.empty() || Text.size() > 4 || Text.find_first_not_of("0123456789ABCDEF") != std::string::npos)
    return std::nullopt;
  return static_cast<unsigned>(std::strtoul(Text.c_str(), nullptr, 16));
}

// The field after Key up to the next ", " or ")" or the end.
std::string FieldAfter(const std::string &Text, const std::string &Key) {
  const size_t At = Text.find(Key);
  if (At == std::string::npos) return "";
  const size_t From = At + Key.size();
  // A missing key and an empty field both come back as "", which Hex then refuses.
  const size_t End = Text.find_first_of(",)", From);
  return Text.substr(From, End == std::string::npos ? std::string::npos : End - From);
}

// The target tag from the identification fields of the processor text
// ("..., type 0, family 0AF, model 01, stepping 1...") and the instruction
// sets ("AMD MMX SSE SSE2 SSE3"); empty where they do not decide it.
std::string TargetOfDescription(const std::string &Processor, const std::string &Sets) {
  // The vendor's signature is the 12 characters just before ", type ", so a text with fewer before
  // it cannot be decided.
  const size_t Type = Processor.find(", type ");
  if (Type == std::string::npos || Type < 12) return "";
  const std::string VendorText = Processor.substr(Type - 12, 12);
  TCPUInfo Info{};
  // The search starts at 1: a signature not in the table leaves the vendor at its zero value.
  for (int V = 1; V < CPUVendorCount; ++V)
    if (VendorText == CPUVendorSignatures[V]) Info.Vendor = static_cast<TCPUVendor>(V);
  const std::string FamilyText = FieldAfter(Processor.substr(Type), ", family ");
  const std::optional<unsigned> Family = Hex(FamilyText);
  const std::optional<unsigned> Model = Hex(FieldAfter(Processor.substr(Type), ", model "));
  if (!Family || !Model) return "";
  // The number of digits tells the two printed forms apart, so the text's length matters as well
  // as its value: "00F" is read as the extended form, "F" as the plain one.
  if (FamilyText.size() == 3) {
    // Family field 15: printed as 15 + 16 x extended family.
    if (*Family < 15 || (*Family - 15) % 16 != 0) return "";
    // "0AF" is 175: (175 - 15) / 16 = 10, so the family is 15 + 10 = 25. "00F" gives 15.
    Info.Family = static_cast<std::uint8_t>(15 + (*Family - 15) / 16);
  } else if (FamilyText.size() == 1) {
    Info.Family = static_cast<std::uint8_t>(*Family);
  } else {
    return "";
  }
  Info.Model = static_cast<std::uint8_t>(*Model);
  // The low four bits alone: model 2C has base model C.
  Info.BaseModel = static_cast<std::uint8_t>(*Model & 0xF);
  const std::string VendorName = CPUVendorNames[Info.Vendor];
  // The vendor found from the signature must also open the instruction sets; where the two texts
  // disagree no target is given.
  if (!StartsWith(Sets, VendorName)) return "";
  std::string Words = Sets.substr(VendorName.size());
  bool Any = false;
  // At stands on the space before each word. A double or trailing space yields an empty word,
  // which is refused like an unknown one, since a set left out could change the target.
  for (size_t At = 0; At < Words.size();) {
    if (Words[At] != ' ') return "";
    const size_t End = std::min(Words.find(' ', At + 1), Words.size());
    const std::string Word = Words.substr(At + 1, End - At - 1);
    if (Word == "MMX") Info.Features.Include(cfMMX);
    else if (Word == "SSE") Info.Features.Include(cfSSE);
    else if (Word == "SSE2") Info.Features.Include(cfSSE2);
    else if (Word == "SSE3") Info.Features.Include(cfSSE3);
    else return "";
    Any = true;
    At = End;
  }
  (void)Any;
  const TCPUTarget Target = TargetOfProcessor(Info);
  // Below SSE the generic class depends on FPU and CMOV, which the lines do
  // not name.
  if (Target <= Blended_SSE2 && !Info.Features.Has(cfSSE)) return "";
  return TargetTagFor(Target, CPUTargetNames[Target], VendorName, Info.Family, Info.Model);
}

// "StrComp_<version>_<Kind>_<target>.txt" -> target; empty for another name.
std::string TargetOfFileName(const std::string &FileName) {
  const std::string Name = BaseNameOf(FileName);
  if (!StartsWith(Name, "StrComp_") || !EndsWith(Name, ".txt")) return "";
  // The leading underscore keeps "_Validation_" from matching inside "_DeepValidation_".
  for (const char *Kind : {"_Validation_", "_Benchmark_", "_Ranking_", "_DeepValidation_", "_Profile_", "_Results_"}) {
    const size_t At = Name.find(Kind);
    if (At == std::string::npos) continue;
    const size_t From = At + std::strlen(Kind);
    // The 4 is the length of ".txt"; at least one character must remain between the kind and it
    // for a target.
    if (Name.size() > From + 4) return Name.substr(From, Name.size() - From - 4);
  }
  return "";
}

// A profile line with the figures' decimal separator (either, as the
// machine that wrote it had it) made this process's, for the profile's
// reader.
std::string WithOurSeparator(std::string Line) {
  const char Ours = DecimalSeparator();
  int Field = 0;
  for (char &C : Line) {
    // Fields count from 0, so name, length, layout and offsets (0 to 3) keep their points and
    // commas, and only the figures from the fifth field on are changed.
    if (C == '\t') ++Field;
    else if (Field >= 4 && (C == '.' || C == ',')) C = Ours;
  }
  return Line;
}

// A parser for one text: Line for each line in order, then Finish once, which closes the last
// block and moves the result out. InBlock and ExpectHeader2 hold its place between lines.
class TParser {
 public:
  TParser(const std::string &FileName) : FileName(FileName), NameTarget(TargetOfFileName(FileName)) {}

  void Line(const std::string &Text) {
    ++Number;
    // Tested before anything else, so the line after a first header can only be the second one; an
    // empty line or another first header there is refused.
    if (ExpectHeader2) {
      ExpectHeader2 = false;
      if (!ParseHeaderLine2(Text, Current.Machine, Current.ClockMHz))
        Refuse("the second header line is missing or does not fit");
      // The processor text decides first; the file name's target only fills in where it could not.
      if (Current.Machine.Target.empty()) Current.Machine.Target = NameTarget;
      if (Current.Machine.Target.empty())
        Refuse("the header lines do not decide the processor target, and the file's name does not carry one");
      BlockLines.push_back(Text);
      return;
    }
    // Parsed into a block of its own, because the open block must stay as it is when the line
    // turns out to be no header.
    TStandingsBlock Started;
    if (ParseHeaderLine1(Text, Started)) {
      // A header may follow the previous block without an empty line, so that block is closed
      // before Current is overwritten.
      EndBlock();
      Current = Started;
      Current.FirstLine = Number;
      InBlock = true;
      ExpectHeader2 = true;
      BlockLines = {Text};
      return;
    }
    // Outside a block EndBlock does nothing, so several empty lines in a row are harmless.
    if (Text.empty()) {
      EndBlock();
      return;
    }
    if (!InBlock) Refuse("a line outside any block (a block starts with \"[date time] Running ...\")");
    // Runs before the line is kept, but a line that gives no entry is kept as well: the digest
    // covers it.
    EntryLine(Text);
    BlockLines.push_back(Text);
  }

  std::vector<TStandingsBlock> Finish() {
    // The text ended right after a first header; the refusal names the line where the second
    // should have stood.
    if (ExpectHeader2) {
      ++Number;
      Refuse("the second header line is missing or does not fit");
    }
    EndBlock();
    if (Blocks.empty()) throw EResultsFileRefused(FileName, 0, "holds no results block");
    return std::move(Blocks);
  }

 private:
  [[noreturn]] void Refuse(const std::string &Reason) { throw EResultsFileRefused(FileName, Number, Reason); }

  // Closes the open block, if there is one: refuses it when it holds nothing of use, checks a
  // ranking's places, then stores it with its digest.
  void EndBlock() {
    if (!InBlock) return;
    InBlock = false;
    const bool Timed = Current.Kind == TBlockKind::Ranking || Current.Kind == TBlockKind::Benchmark;
    bool AnyMeasured = false;
    // In a ranking or benchmark a failed row does not count as measured, so a block of failures
    // alone is refused. In the validations a failed verdict is a result, and any entry is enough.
    for (const TStoredEntry &Entry : Current.Entries) AnyMeasured |= !Timed || !Entry.Failed;
    for (const TProfileLine &Point : Current.Points) AnyMeasured |= !Point.Failed;
    const bool Empty = Current.Entries.empty() && Current.Points.empty();
    if (Empty || ((Timed || Current.Kind == TBlockKind::Profile) && !AnyMeasured)) {
      // The complaint is about the block as a whole, so it points at the block's first header
      // line.
      Number = Current.FirstLine;
      Refuse(std::string("the ") + BlockKindName(Current.Kind) + " block holds no " +
             (Empty ? "entry line" : "measured entry"));
    }
    if (Current.Kind == TBlockKind::Ranking) CheckPlaces();
    // Made from the block's own lines, without the empty lines around it or the file's name, so
    // the same block found in another file has the same digest.
    Current.Digest = Sha256Hex(JoinTextLines(BlockLines));
    Blocks.push_back(std::move(Current));
    Current = TStandingsBlock();
  }

  // A ranking block's place ranges: on every measured line or on none, and
  // each holding the line's own place among the measured lines (the
  // ranking widens them so), within their number.
  void CheckPlaces() {
    // The first pass counts before anything is refused, because both the all-or-none rule and the
    // upper limit need the totals. A PlaceFirst of 0 means the line carries no range.
    int Measured = 0, WithPlace = 0;
    for (const TStoredEntry &Entry : Current.Entries) {
      if (Entry.Failed) continue;
      ++Measured;
      WithPlace += Entry.PlaceFirst > 0;
    }
    if (WithPlace == 0) return;
    int Place = 0;
    for (size_t I = 0; I < Current.Entries.size(); ++I) {
      const TStoredEntry &Entry = Current.Entries[I];
      if (Entry.Failed) continue;
      // Failed lines take no place: measured, failed, measured gives places 1 and 2.
      ++Place;
      Number = Current.FirstLine + 2 + static_cast<int>(I);
      if (Entry.PlaceFirst == 0) Refuse("a ranking line without the place range the block's other lines have");
      // With five measured lines, the second may carry 1 to 3, but neither 3 to 4, which misses
      // place 2, nor 1 to 6, which passes the count.
      if (Entry.PlaceFirst > Place || Entry.PlaceLast < Place || Entry.PlaceLast > Measured)
        Refuse("a place range that does not hold the line's own place " + std::to_string(Place) + " of " +
               std::to_string(Measured));
    }
  }

  // Reads one line by the block's kind and adds an entry, or a point for a profile; a line that
  // does not fit is refused.
  void EntryLine(const std::string &Text) {
    TStoredEntry Entry;
    const std::vector<std::string> F = Fields(Text);
    switch (Current.Kind) {
      case TBlockKind::Ranking:
        if (const std::optional<TRankingLine> Line = ParseRankingLine(Text)) {
          Entry.Entry = Line->Entry;
          Entry.Digit = Line->Digit;
          for (int I = 0; I < 3; ++I) Entry.Figures[I] = Line->Figures[I];
          Entry.Total = Line->Total;
          Entry.IntervalPercent = Line->IntervalPercent;
          Entry.PlaceFirst = Line->PlaceFirst;
          Entry.PlaceLast = Line->PlaceLast;
        } else if (const std::optional<TBenchmarkLine> Row = ParseBenchmarkLine(Text); Row && Row->Failed) {
          // A failed candidate's row in a ranking has the shape of a benchmark failure; a
          // benchmark line with figures is still refused here.
          Entry.Entry = Row->Entry;
          Entry.Digit = Row->Digit;
          Entry.Failed = true;
        } else {
          Refuse("not a ranking line (name, digit, three figures, their total and \"±p%\", one tab apart)");
        }
        break;
      case TBlockKind::Benchmark:
        if (const std::optional<TBenchmarkLine> Line = ParseBenchmarkLine(Text)) {
          Entry.Entry = Line->Entry;
          Entry.Digit = Line->Digit;
          Entry.Failed = Line->Failed;
          for (int I = 0; I < 3; ++I) Entry.Figures[I] = Line->Figures[I];
          Entry.Total = Line->Total;
        } else if (IsOtherReportLine(Text)) {
          // A line the report held before the run (a validation or
          // alignment line): part of the block's bytes, no figure.
          return;
        } else {
          Refuse("not a benchmark line (name, digit, three figures and their total, one tab apart)");
        }
        break;
      case TBlockKind::Validation:
        // The field count is checked before F[1] and F[2] are used below.
        if (!IsOtherReportLine(Text) || F.size() != 3) Refuse("not a validation line (name, digit, Passed or Failed)");
        Entry.Entry = F[0];
        Entry.Digit = F[1];
        Entry.Passed = F[2] == "Passed";
        break;
      case TBlockKind::Profile:
        // Only the copy being parsed has its separator changed; the block keeps the line as read,
        // so the digest does not depend on this machine's separator.
        if (const std::optional<TProfileLine> Point = ParseProfileLine(WithOurSeparator(Text))) {
          Current.Points.push_back(*Point);
          return;
        }
        // Refuse does not return, so this case needs no break before the next one.
        Refuse("not a profile line (name, length, layout, offsets, ns and cycles per call, \"+a/-b%\" or "
               "\"\u00B1p%\", one tab apart)");
      case TBlockKind::DeepValidation: {
        const bool Named = IsOtherReportLine(F.size() >= 2 ? F[0] + "\t" + F[1] : std::string());
        const bool Passed = Named && F.size() == 3 && F[2] == "Deep Passed";
        // The class must not be empty, while the case may be.
        const bool Failed = Named && F.size() == 5 && F[2] == "Deep Failed" && !F[3].empty();
        if (!Passed && !Failed)
          Refuse("not a deep validation line (name, digit, \"Deep Passed\", or \"Deep Failed\", class and case)");
        Entry.Entry = F[0];
        Entry.Digit = F[1];
        Entry.Passed = Passed;
        // Class and case share one string, with the tab between them as in the line.
        if (Failed) Entry.Detail = F[3] + "\t" + F[4];
        break;
      }
    }
    Current.Entries.push_back(std::move(Entry));
  }

  std::string FileName;
  std::string NameTarget;
  int Number = 0;
  bool InBlock = false;
  // True only between a first header and the line after it.
  bool ExpectHeader2 = false;
  TStandingsBlock Current;
  // The open block's lines as read, both headers included; the digest's input.
  std::vector<std::string> BlockLines;
  std::vector<TStandingsBlock> Blocks;
};

}  // namespace

const char *BlockKindName(TBlockKind Kind) {
  for (const TKindWord &Word : KindWords)
    if (Word.Kind == Kind) return Word.Name;
  return "";
}

// The name must match exactly, case included; Kind is left alone when it does not.
bool BlockKindNamed(const std::string &Name, TBlockKind &Kind) {
  for (const TKindWord &Word : KindWords)
    if (Name == Word.Name) {
      Kind = Word.Kind;
      return true;
    }
  return false;
}

EResultsFileRefused::EResultsFileRefused(const std::string &FileName, int Line, const std::string &Reason)
    : std::runtime_error("\"" + FileName + "\"" + (Line > 0 ? " line " + std::to_string(Line) : std::string()) +
                         ": " + Reason),
      FileName(FileName),
      Line(Line),
      Reason(Reason) {}

// Works from fixed marks inwards, since the processor text itself holds commas. On false, Machine
// and ClockMHz may already be partly filled. True does not promise a target: it stays empty where
// the texts do not decide it, and the caller must deal with that.
bool ParseHeaderLine2(const std::string &Line, TMachineDescription &Machine, double &ClockMHz) {
  const std::string Lead = "OS: \"", Middle = "\". CPU :\"";
  if (!StartsWith(Line, Lead) || !EndsWith(Line, "\".")) return false;
  const size_t Cpu = Line.find(Middle, Lead.size());
  if (Cpu == std::string::npos) return false;
  Machine.OS = Line.substr(Lead.size(), Cpu - Lead.size());
  const size_t From = Cpu + Middle.size();
  // As in the first header, keeps one quote from serving as both the opening and the closing one.
  if (Line.size() < From + 2) return false;
  const std::string Text = Line.substr(From, Line.size() - From - 2);
  // The last " / " is taken, so one inside the processor text does not cut it short.
  const size_t Sets = Text.rfind(" / ");
  if (Sets == std::string::npos) return false;
  Machine.InstructionSets = Text.substr(Sets + 3);
  const std::string Description = Text.substr(0, Sets);
  // "<processor>, <clock> MHz<counts>", the counts empty or ", ...".
  const size_t Mhz = Description.rfind(" MHz");
  if (Mhz == std::string::npos) return false;
  const std::string Counts = Description.substr(Mhz + 4);
  if (!Counts.empty() && !StartsWith(Counts, ", ")) return false;
  // The comma and space together mark the clock's start, so a decimal comma is passed over: in
  // "..., 2400,5 MHz" the clock is "2400,5".
  const size_t Comma = Description.rfind(", ", Mhz);
  if (Comma == std::string::npos) return false;
  const std::optional<double> Clock = Decimal(Description.substr(Comma + 2, Mhz - Comma - 2));
  if (!Clock) return false;
  ClockMHz = *Clock;
  Machine.Processor = Description.substr(0, Comma);
  Machine.Target = TargetOfDescription(Machine.Processor, Machine.InstructionSets);
  return !Machine.Processor.empty();
}

std::vector<TStandingsBlock> ParseResultsText(const std::string &Text, const std::string &FileName) {
  TParser Parser(FileName);
  TLineSplitter Splitter([&Parser](const std::string &Line, bool) { Parser.Line(Line); });
  Splitter.Feed(Text.data(), Text.size());
  // Ends the splitter first, so that a last line it still holds reaches the parser before the
  // final block is closed.
  Splitter.Finish();
  return Parser.Finish();
}

std::vector<TStandingsBlock> ParseResultsFile(const std::string &FileName) {
  // Without O_NONBLOCK, opening a named pipe that nobody writes to would wait forever, before the
  // check below could refuse it.
  const int File = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (File < 0) throw EResultsFileRefused(FileName, 0, std::string("cannot be opened: ") + std::strerror(errno));
  struct stat Info {};
  // Asks about the open descriptor, not the name, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (fstat(File, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    close(File);
    throw EResultsFileRefused(FileName, 0, "is not a file");
  }
  if (Info.st_size > LargestImportedFile) {
    close(File);
    throw EResultsFileRefused(FileName, 0,
                              "is larger than " + std::to_string(LargestImportedFile >> 20) + " MiB, the largest results file an import reads");
  }
  std::string Text;
  char Buffer[65536];
  for (;;) {
    const ssize_t Got = read(File, Buffer, sizeof Buffer);
    if (Got == 0) break;
    // A signal interrupted the read before any data came; it is simply tried again.
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) {
      // Saved first, because close may change errno.
      const int Error = errno;
      close(File);
      throw EResultsFileRefused(FileName, 0, std::string("cannot be read: ") + std::strerror(Error));
    }
    Text.append(Buffer, static_cast<size_t>(Got));
    // The file may grow after its size was checked, so the limit is held against what was really
    // read; at most one buffer beyond it is ever kept.
    if (static_cast<long long>(Text.size()) > LargestImportedFile) {
      close(File);
      throw EResultsFileRefused(FileName, 0, "grew beyond the largest results file an import reads");
    }
  }
  close(File);
  return ParseResultsText(Text, FileName);
}
