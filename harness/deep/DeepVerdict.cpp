#include "harness/deep/DeepVerdict.h"

#include <algorithm>

#include "harness/text/Format.h"

namespace {

// Strings this long or shorter are shown whole.
constexpr std::size_t WholeUpTo = 32;

std::string ByteText(unsigned char Byte) { return Format("\\x%.2x", static_cast<unsigned>(Byte)); }

std::string PairText(const TDeepCounterexample &Example) {
  const std::size_t At = FirstDifference(Example.First, Example.Second);
  const bool Equal = At == Example.First.size() && At == Example.Second.size();
  std::string Text;
  if (!Example.Relation.empty()) Text += Example.Relation + ", ";
  Text += "P1 " + ShortenedAround(Example.First, At) + " P2 " + ShortenedAround(Example.Second, At);
  Text += Format(" (lengths %d and %d, ", static_cast<int>(Example.First.size()),
                 static_cast<int>(Example.Second.size()));
  Text += Equal ? std::string("equal") : Format("first difference at %d", static_cast<int>(At));
  Text += ", bytes after the terminators " + ByteText(Example.FirstAfter) + " " + ByteText(Example.SecondAfter) + ")";
  return Text;
}

std::string BytesWord(int Count) { return Count == 1 ? "1 byte" : Format("%d bytes", Count); }

}  // namespace

const char *DeepClassName(TDeepClass Class) {
  switch (Class) {
    case TDeepClass::Passed: return "Passed";
    case TDeepClass::WrongOrder: return "Wrong order";
    case TDeepClass::ReadsBeforeString: return "Reads before string";
    case TDeepClass::ReadsPastTerminator: return "Reads past terminator";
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

std::string ShortenedAround(const std::string &Bytes, std::size_t Position, std::size_t Context) {
  if (Bytes.size() <= WholeUpTo) return "\"" + EscapedBytes(Bytes) + "\"";
  const std::size_t From = Position > Context ? Position - Context : 0;
  const std::size_t To = std::min(Bytes.size(), Position + Context + 1);
  std::string Text = "\"";
  if (From > 0) Text += "...";
  Text += EscapedBytes(Bytes.substr(From, To - From));
  if (To < Bytes.size()) Text += "...";
  return Text + "\"";
}

std::string CounterexampleText(const TDeepVerdict &Verdict) {
  const std::string Where = Verdict.Group + ": ";
  switch (Verdict.Class) {
    case TDeepClass::Passed: return "";
    case TDeepClass::WrongOrder:
      return Where + PairText(Verdict.Example) + Format(": expected %d, result %d", Verdict.Expected, Verdict.Result);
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
