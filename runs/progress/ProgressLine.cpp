/*
 * Turns a run's finished entries into one text with elapsed and remaining time, and keeps the
 * channel showing it. Both Step forms end in Record, which adds a duration; the number of
 * durations is the number of entries done. Between steps a refresh callback rebuilds the text from
 * a newer clock reading.
 */
#include "runs/progress/ProgressLine.h"

#include <cmath>

#include "base/text/Format.h"
#include "harness/context/RunProgress.h"
#include "platform/Terminal.h"
#include "runs/progress/TimeLeft.h"

std::string DurationText(double Seconds) {
  // Rounds before splitting, so 59.6 becomes 60 and reads "1:00", and 3725 reads "1:02:05"; zero
  // and below read "0:00".
  const long Whole = Seconds <= 0 ? 0 : static_cast<long>(std::lround(Seconds));
  const int Hours = static_cast<int>(Whole / 3600);
  const int Minutes = static_cast<int>(Whole / 60 % 60);
  const int Rest = static_cast<int>(Whole % 60);
  if (Hours > 0) return Format("%d:%.2d:%.2d", Hours, Minutes, Rest);
  return Format("%d:%.2d", Minutes, Rest);
}

std::string ProgressLineText(const std::string &Kind, int Done, int Count, const std::string &What,
                             double ElapsedSeconds, double LeftSeconds) {
  std::string Text = Format("%s %d/%d", Kind.c_str(), Done, Count);
  if (!What.empty()) Text += ": " + What;
  if (Done <= 0) return Text;
  Text += " (" + DurationText(ElapsedSeconds) + " elapsed";
  if (Done < Count && LeftSeconds >= 0) Text += ", " + DurationText(LeftSeconds) + " left";
  return Text + ")";
}

TProgressLine::TProgressLine(TRunProgress &Channel, std::string Kind, std::vector<int> Groups)
    : TProgressLine(Channel, std::move(Kind), std::move(Groups), StandardErrorIsTerminal() ? stderr : nullptr) {}

TProgressLine::TProgressLine(TRunProgress &Channel, std::string Kind, int Count)
    : TProgressLine(Channel, std::move(Kind), std::vector<int>(Count > 0 ? Count : 0, 0)) {}

TProgressLine::TProgressLine(TRunProgress &Channel, std::string RunKind, std::vector<int> EntryGroups,
                             std::FILE *Lines)
    : Channel(Channel), Kind(std::move(RunKind)), Groups(std::move(EntryGroups)), Stream(Lines),
      Started(Channel.Now()), LastStep(Started) {
  // An outermost run replaces what the last run's ending said.
  if (Channel.Depth() > 0) Outer = Channel.Text();
  Channel.EnterRun();
  Current = ProgressLineText(Kind, 0, Count(), "", 0, -1);
  Channel.Show(Current);
  // The callback holds this object's address, so the previous one, kept here, must be back in
  // place before the object goes.
  OuterRefresh = Channel.SetRefresh([this] { Refresh(); });
}

TProgressLine::~TProgressLine() {
  Channel.SetRefresh(std::move(OuterRefresh));
  Channel.LeaveRun();
  Channel.Show(Outer);
}

double TProgressLine::Elapsed() const { return Channel.Now() - Started; }

double TProgressLine::Left() const {
  // With one group averaging 4 s, three entries left and 1 s since the last step, this gives 3 + 4
  // + 4 = 11.
  if (Parallel == 1) return TimeLeftSeconds(Durations, Groups, Expected, Channel.Now() - LastStep);
  // Between steps the time under way belongs to several entries at once:
  // the estimate stands until the next result.
  const double Work = TimeLeftSeconds(Durations, Groups, Expected);
  // A negative result means no estimate yet and passes through; 40 s of work among 4 workers reads
  // as 10.
  return Work < 0 ? Work : Work / Parallel;
}

void TProgressLine::Refresh() {
  if (Durations.empty()) return;
  Current = ProgressLineText(Kind, Done(), Count(), What, Elapsed(), Left());
  Channel.Show(Current);
}

void TProgressLine::Step(const std::string &Which) { Record(Which, Channel.Now() - LastStep); }

void TProgressLine::Step(const std::string &Which, double OwnSeconds) { Record(Which, OwnSeconds); }

void TProgressLine::Record(const std::string &Which, double Duration) {
  const double Now = Channel.Now();
  // Stored before the text is built: Done() counts the durations, and a serial Left() measures
  // from LastStep, so an old one would charge this entry's time to the next.
  Durations.push_back(Duration);
  LastStep = Now;
  What = Which;
  Current = ProgressLineText(Kind, Done(), Count(), What, Now - Started, Left());
  Channel.Show(Current);
  if (Stream == nullptr) return;
  std::fprintf(Stream, "%s\n", Current.c_str());
  std::fflush(Stream);
}
