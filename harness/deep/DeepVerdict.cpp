/*
 * Writes verdicts and byte strings as report text. DeepVerdictLine builds the line and, for a
 * failure, takes its last field from CounterexampleText, which words the finding by class around
 * the case's text. PiecesText compresses long strings: at each position it measures a pattern run
 * and a repetition, emits the longer if it is long enough, and otherwise collects the byte into a
 * quoted literal. EscapedBytes keeps the quoted parts printable.
 */
#include "harness/deep/DeepVerdict.h"

#include <algorithm>
#include <cstdlib>

#include "base/text/Format.h"

namespace {

// Runs this long or longer become pattern or repetition pieces.
constexpr std::size_t ShortestRun = 16;
constexpr std::size_t LongestUnit = 8;

// The unsigned type matters: a negative char would widen to eight hex digits. Byte 5 gives \x05.
std::string ByteText(unsigned char Byte) { return Format("\\x%.2x", static_cast<unsigned>(Byte)); }

unsigned char PatternAt(long Index) {
  // The second + 255 and % 255 bring a negative remainder back into range, so index -1 gives -82,
  // then 173, and the byte 174, the same as index 254. Adding 1 below keeps the pattern free of
  // zero bytes, which would end a string early.
  const long Mod = ((89 * (Index % 255) + 7) % 255 + 255) % 255;
  return static_cast<unsigned char>(1 + Mod);
}

// The pattern index in 0..254 whose byte is Byte (1..255).
long PatternIndexOf(unsigned char Byte) {
  static long Index[256] = {};
  static bool Made = false;
  if (!Made) {
    // 89 and 255 share no factor, so the 255 indexes give 255 different bytes and each slot from 1
    // to 255 is filled once. Slot 0 has no meaning, and PiecesText does not ask for it.
    for (long I = 0; I < 255; ++I) Index[PatternAt(I)] = I;
    Made = true;
  }
  return Index[Byte];
}

// Counts how many bytes from From on follow the pattern when the first has index Index; 0 when
// even that one differs.
std::size_t PatternRun(const std::string &Bytes, std::size_t From, long Index) {
  std::size_t N = 0;
  while (From + N < Bytes.size() && static_cast<unsigned char>(Bytes[From + N]) == PatternAt(Index + static_cast<long>(N)))
    ++N;
  return N;
}

// The longest repetition of a unit of 1..LongestUnit bytes from From, in
// whole units: its unit length and the number of units.
void RepeatRun(const std::string &Bytes, std::size_t From, std::size_t &Unit, std::size_t &Units) {
  Unit = 1, Units = 0;
  for (std::size_t U = 1; U <= LongestUnit && From + U <= Bytes.size(); ++U) {
    // Each byte is compared with the one U places back, so N grows past the first unit while the
    // repetition holds. A partial last unit is dropped by the division: "abababa" gives unit 2 and
    // 3 units, covering 6 bytes.
    std::size_t N = U;
    while (From + N < Bytes.size() && Bytes[From + N] == Bytes[From + N - U]) ++N;
    // The strict comparison keeps the shortest unit on a tie, so sixteen equal bytes are 16 units
    // of 1, not 8 of 2. With no repetition Units stays 0, and so does the product callers test.
    if (N / U >= 2 && (N / U) * U > Unit * Units) Unit = U, Units = N / U;
  }
}

std::string BytesWord(long Count) { return Count == 1 ? "1 byte" : Format("%ld bytes", Count); }

}  // namespace

const char *DeepClassName(TDeepClass Class) {
  switch (Class) {
    case TDeepClass::Passed: return "Passed";
    case TDeepClass::WrongOrder: return "Wrong order";
    case TDeepClass::ReadsBeforeString: return "Reads before string";
    case TDeepClass::ReadsPastTerminator: return "Reads past terminator";
    case TDeepClass::WritesToStrings: return "Writes to its strings";
    case TDeepClass::Fault: return "Fault";
    case TDeepClass::NoReturn: return "No return";
    case TDeepClass::Contract: return "Contract";
  }
  return "?";
}

std::string EscapedBytes(const std::string &Bytes) {
  std::string Text;
  for (const char C : Bytes) {
    const auto Byte = static_cast<unsigned char>(C);
    // Escaping these two keeps a quote in the data from closing the literal and a backslash from
    // starting an escape.
    if (Byte == '\\' || Byte == '"')
      Text += std::string("\\") + C;
    else if (Byte >= 0x20 && Byte <= 0x7E)
      Text += C;
    else
      Text += ByteText(Byte);
  }
  return Text;
}

std::size_t FirstDifference(const std::string &First, const std::string &Second) {
  const std::size_t Common = std::min(First.size(), Second.size());
  std::size_t I = 0;
  while (I < Common && First[I] == Second[I]) ++I;
  return I;
}

std::string PiecesText(const std::string &Bytes, long Origin) {
  std::string Text, Literal;
  auto Piece = [&Text](const std::string &Next) { Text += (Text.empty() ? "" : " + ") + Next; };
  auto Flush = [&] {
    if (!Literal.empty()) Piece("\"" + EscapedBytes(Literal) + "\"");
    Literal.clear();
  };
  std::size_t I = 0;
  while (I < Bytes.size()) {
    const unsigned char Byte = static_cast<unsigned char>(Bytes[I]);
    long Index = Origin + static_cast<long>(I);
    // The byte's own position is tried as its index first, so a run that began at the string's
    // start keeps its true numbers: at position 300 it is named 300, not 45. A shifted pattern, or
    // a position before the string, falls back to the index in 0..254 looked up from the byte.
    if (Byte != 0 && (Index < 0 || PatternAt(Index) != Byte)) Index = PatternIndexOf(Byte);
    const std::size_t Pattern = Byte != 0 ? PatternRun(Bytes, I, Index) : 0;
    std::size_t Unit, Units;
    RepeatRun(Bytes, I, Unit, Units);
    // The pattern wins a tie. Twenty times "a" has a pattern run of 1 and a repetition of 20, so
    // it becomes [20 x "a"].
    if (Pattern >= ShortestRun && Pattern >= Unit * Units) {
      // Pending literal bytes must go out first, or the pieces would be out of order.
      Flush();
      Piece(Format("[pattern %d..%d]", static_cast<int>(Index), static_cast<int>(Index + static_cast<long>(Pattern) - 1)));
      I += Pattern;
    } else if (Unit * Units >= ShortestRun) {
      Flush();
      Piece(Format("[%d x \"", static_cast<int>(Units)) + EscapedBytes(Bytes.substr(I, Unit)) + "\"]");
      I += Unit * Units;
    } else {
      // Only one byte is taken, so a run starting at the next position is still found.
      Literal += Bytes[I++];
    }
  }
  // Writes out a literal that reaches the end of the bytes.
  Flush();
  return Text.empty() ? "\"\"" : Text;
}

std::string CounterexampleText(const TDeepVerdict &Verdict) {
  const std::string Where = Verdict.Group + ": ";
  const std::string Case = CaseText(Verdict.Case);
  switch (Verdict.Class) {
    case TDeepClass::Passed: return "";
    case TDeepClass::WrongOrder:
      return Where + Case + Format(": expected %d, result %d", Verdict.Expected, Verdict.Result) +
             (Verdict.Detail.empty() ? "" : " (" + Verdict.Detail + ")");
    case TDeepClass::WritesToStrings:
      // The sign becomes the operator and the magnitude follows, so distance -3 on P1 reads
      // "writes at P1 - 3".
      return Where + "writes at " + Verdict.Which + (Verdict.Distance < 0 ? " - " : " + ") +
             std::to_string(std::labs(Verdict.Distance)) + ": " + Case;
    case TDeepClass::ReadsBeforeString:
      return Where + "reads " + BytesWord(Verdict.Distance) + " before " + Verdict.Which + ": " + Case;
    case TDeepClass::ReadsPastTerminator:
      return Where + "reads " + BytesWord(Verdict.Distance) + " past the terminator of " + Verdict.Which + ": " + Case;
    // Without a case (a candidate worker that ended outside any case): the group and what happened.
    case TDeepClass::Fault: return Where + Verdict.Detail + (Verdict.WithCase ? ": " + Case : "");
    case TDeepClass::NoReturn:
      // Without a case its detail says which bound it was ("Too slow").
      if (!Verdict.WithCase && !Verdict.Detail.empty()) return Where + Verdict.Detail;
      return Where + "no return" + (Verdict.WithCase ? ": " + Case : "");
    case TDeepClass::Contract:
      if (Verdict.WithCase) return Where + Verdict.Detail + ": " + Case;
      // Without a case the breach can be tied only to the group as a whole.
      return "after the " + Verdict.Group + " cases: " + Verdict.Detail;
  }
  return "";
}

std::string DeepVerdictLine(const std::string &EntryName, char Digit, const TDeepVerdict &Verdict) {
  std::string Line = EntryName + '\t' + Digit + '\t';
  if (Verdict.Class == TDeepClass::Passed) return Line + "Deep Passed";
  return Line + "Deep Failed\t" + DeepClassName(Verdict.Class) + '\t' + CounterexampleText(Verdict);
}
