#include "harness/deep/DeepVerdict.h"

#include <algorithm>
#include <cstdlib>

#include "base/text/Format.h"

namespace {

// Runs this long or longer become pattern or repetition pieces.
constexpr std::size_t ShortestRun = 16;
constexpr std::size_t LongestUnit = 8;

std::string ByteText(unsigned char Byte) { return Format("\\x%.2x", static_cast<unsigned>(Byte)); }

unsigned char PatternAt(long Index) {
  const long Mod = ((89 * (Index % 255) + 7) % 255 + 255) % 255;
  return static_cast<unsigned char>(1 + Mod);
}

// The pattern index in 0..254 whose byte is Byte (1..255).
long PatternIndexOf(unsigned char Byte) {
  static long Index[256] = {};
  static bool Made = false;
  if (!Made) {
    for (long I = 0; I < 255; ++I) Index[PatternAt(I)] = I;
    Made = true;
  }
  return Index[Byte];
}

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
    std::size_t N = U;
    while (From + N < Bytes.size() && Bytes[From + N] == Bytes[From + N - U]) ++N;
    if (N / U >= 2 && (N / U) * U > Unit * Units) Unit = U, Units = N / U;
  }
}

std::string PairText(const TDeepCounterexample &Example) {
  const std::size_t At = FirstDifference(Example.First, Example.Second);
  const bool Equal = At == Example.First.size() && At == Example.Second.size();
  std::string Text;
  if (!Example.Relation.empty()) Text += Example.Relation + ", ";
  Text += "P1 " + PiecesText(Example.First) + " P2 " + PiecesText(Example.Second);
  Text += Format(" (lengths %d and %d, ", static_cast<int>(Example.First.size()),
                 static_cast<int>(Example.Second.size()));
  Text += Equal ? std::string("equal") : Format("first difference at %d", static_cast<int>(At));
  Text += Format(", page offsets %d and %d", static_cast<int>(Example.FirstOffset),
                 static_cast<int>(Example.SecondOffset));
  if (!Example.FirstBefore.empty() || !Example.SecondBefore.empty())
    Text += ", before the strings " + PiecesText(Example.FirstBefore, -static_cast<long>(Example.FirstBefore.size())) +
            " and " + PiecesText(Example.SecondBefore, -static_cast<long>(Example.SecondBefore.size()));
  Text += ", after the terminators " +
          PiecesText(Example.FirstAfter, static_cast<long>(Example.First.size()) + 1) + " and " +
          PiecesText(Example.SecondAfter, static_cast<long>(Example.Second.size()) + 1);
  Text += ", every other byte " + ByteText(Example.Fill) + ")";
  return Text;
}

std::string BytesWord(int Count) { return Count == 1 ? "1 byte" : Format("%d bytes", Count); }

std::string WriteText(const TDeepVerdict &Verdict) {
  const std::string Where = Verdict.Which + (Verdict.Distance < 0 ? " - " : " + ") + std::to_string(std::abs(Verdict.Distance));
  if (Verdict.Written < 0) return "writes at " + Where;
  std::string Text = "writes " + ByteText(static_cast<unsigned char>(Verdict.Written)) + " at " + Where;
  if (Verdict.Held >= 0) Text += ", where " + ByteText(static_cast<unsigned char>(Verdict.Held)) + " was";
  return Text;
}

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
    if (Byte != 0 && (Index < 0 || PatternAt(Index) != Byte)) Index = PatternIndexOf(Byte);
    const std::size_t Pattern = Byte != 0 ? PatternRun(Bytes, I, Index) : 0;
    std::size_t Unit, Units;
    RepeatRun(Bytes, I, Unit, Units);
    if (Pattern >= ShortestRun && Pattern >= Unit * Units) {
      Flush();
      Piece(Format("[pattern %d..%d]", static_cast<int>(Index), static_cast<int>(Index + static_cast<long>(Pattern) - 1)));
      I += Pattern;
    } else if (Unit * Units >= ShortestRun) {
      Flush();
      Piece(Format("[%d x \"", static_cast<int>(Units)) + EscapedBytes(Bytes.substr(I, Unit)) + "\"]");
      I += Unit * Units;
    } else {
      Literal += Bytes[I++];
    }
  }
  Flush();
  return Text.empty() ? "\"\"" : Text;
}

std::string CounterexampleText(const TDeepVerdict &Verdict) {
  const std::string Where = Verdict.Group + ": ";
  switch (Verdict.Class) {
    case TDeepClass::Passed: return "";
    case TDeepClass::WrongOrder:
      return Where + PairText(Verdict.Example) + Format(": expected %d, result %d", Verdict.Expected, Verdict.Result) +
             (Verdict.Detail.empty() ? "" : " (" + Verdict.Detail + ")");
    case TDeepClass::WritesToStrings: return Where + WriteText(Verdict) + ": " + PairText(Verdict.Example);
    case TDeepClass::ReadsBeforeString:
      return Where + "reads " + BytesWord(Verdict.Distance) + " before " + Verdict.Which + ": " +
             PairText(Verdict.Example);
    case TDeepClass::ReadsPastTerminator:
      return Where + "reads " + BytesWord(Verdict.Distance) + " past the terminator of " + Verdict.Which + ": " +
             PairText(Verdict.Example);
    case TDeepClass::Fault: return Where + Verdict.Detail + ": " + PairText(Verdict.Example);
    case TDeepClass::NoReturn: return Where + "no return: " + PairText(Verdict.Example);
    case TDeepClass::Contract:
      if (Verdict.WithExample) return Where + Verdict.Detail + ": " + PairText(Verdict.Example);
      return "after the " + Verdict.Group + " cases: " + Verdict.Detail;
  }
  return "";
}

std::string DeepVerdictLine(const std::string &EntryName, char Digit, const TDeepVerdict &Verdict) {
  std::string Line = EntryName + '\t' + Digit + '\t';
  if (Verdict.Class == TDeepClass::Passed) return Line + "Deep Passed";
  return Line + "Deep Failed\t" + DeepClassName(Verdict.Class) + '\t' + CounterexampleText(Verdict);
}
