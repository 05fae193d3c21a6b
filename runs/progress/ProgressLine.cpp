#include "runs/progress/ProgressLine.h"

#include <cmath>

#include "base/text/Format.h"
#include "platform/Terminal.h"

namespace {
TProgressLine *Innermost = nullptr;
std::uint64_t Revision = 0;
}  // namespace

std::string DurationText(double Seconds) {
  const long Whole = Seconds <= 0 ? 0 : static_cast<long>(std::lround(Seconds));
  const int Hours = static_cast<int>(Whole / 3600);
  const int Minutes = static_cast<int>(Whole / 60 % 60);
  const int Rest = static_cast<int>(Whole % 60);
  if (Hours > 0) return Format("%d:%.2d:%.2d", Hours, Minutes, Rest);
  return Format("%d:%.2d", Minutes, Rest);
}

std::string ProgressLineText(const std::string &Kind, int Done, int Count, const std::string &What,
                             double ElapsedSeconds) {
  std::string Text = Format("%s %d/%d", Kind.c_str(), Done, Count);
  if (!What.empty()) Text += ": " + What;
  if (Done <= 0) return Text;
  Text += " (" + DurationText(ElapsedSeconds) + " elapsed";
  if (Done < Count) Text += ", " + DurationText(ElapsedSeconds / Done * (Count - Done)) + " left";
  return Text + ")";
}

TProgressLine::TProgressLine(std::string RunKind, int EntryCount)
    : TProgressLine(std::move(RunKind), EntryCount, StandardErrorIsTerminal() ? stderr : nullptr) {}

TProgressLine::TProgressLine(std::string RunKind, int EntryCount, std::FILE *Lines)
    : Kind(std::move(RunKind)), Count(EntryCount), Stream(Lines), Started(std::chrono::steady_clock::now()),
      Outer(Innermost) {
  Current = ProgressLineText(Kind, 0, Count, "", 0);
  Innermost = this;
  ++Revision;
}

TProgressLine::~TProgressLine() {
  Innermost = Outer;
  ++Revision;
}

void TProgressLine::Step(const std::string &What) {
  ++Done;
  const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
  Current = ProgressLineText(Kind, Done, Count, What, Elapsed);
  ++Revision;
  if (Stream == nullptr) return;
  std::fprintf(Stream, "%s\n", Current.c_str());
  std::fflush(Stream);
}

std::string RunProgressText() { return Innermost != nullptr ? Innermost->Text() : std::string(); }

std::uint64_t RunProgressRevision() { return Revision; }
