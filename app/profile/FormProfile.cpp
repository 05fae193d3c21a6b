/*
 * Runs the profile from the form: picks the entries, names the file and hands both to the
 * ProfileIntoFile overload that takes a file name. Two callbacks, one between samples and one
 * after each round, keep the window current and can end the run with ERunStopped. The catch shows
 * how many rounds were done and rethrows, so the caller still sees the stop.
 */
#include "app/profile/FormProfile.h"

#include <stdexcept>

#include "app/form/MainForm.h"
#include "harness/context/RunProgress.h"
#include "candidates/yardstick/Yardstick.h"
#include "machine/SystemInfoUnit.h"
#include "runs/files/ProfileBlock.h"
#include "runs/progress/RankProgress.h"
#include "runs/progress/RunEndings.h"

std::string ProfileFileName(const TMainForm &Form) { return ProfileFileNameFor(ProgramVersion(), Form.TargetTag); }

bool ProfileLeavesOutSelection(const TMainForm &Form) {
  return Form.FunctionSelectionRadioGroup.ItemIndex() >= EntryCount;
}

std::vector<TCandidateEntry> FormProfileEntries(const TMainForm &Form) {
  const int Selected = Form.FunctionSelectionRadioGroup.ItemIndex();
  // Integer division turns an entry index into its candidate: with four copies each, entry 6 gives
  // candidate 1, whose entries 4 to 7 then go first. -1 matches no candidate, so all follow in
  // list order.
  const int First = Selected >= 0 && Selected < EntryCount ? Selected / CopiesPerCandidate : -1;
  std::vector<TCandidateEntry> Entries;
  const auto AddCandidate = [&Entries](int C) {
    for (int K = 0; K < CopiesPerCandidate; ++K) Entries.push_back(CandidateTable[C * CopiesPerCandidate + K]);
  };
  if (First >= 0) AddCandidate(First);
  for (int C = 0; C < CandidateCount; ++C)
    if (C != First) AddCandidate(C);
  Entries.push_back(YardstickEntry());
  return Entries;
}

TProfileResult ProfileIntoFile(TMainForm &Form, const TProfileSettings &Settings) {
  if (Form.TargetTag.empty()) throw std::runtime_error("Start-up did not complete: the profile file is unknown");
  // The rounds' progress in the window; Stop ends the run after a round, nothing written.
  int Rounds = 0;
  try {
    const TRankProgressText Shown(Form.Context.Progress, Settings.BudgetSeconds, "profile");
    // Between samples the window repaints and hears Stop.
    TProfileSettings Pulsed = Settings;
    // Replaces a BetweenSamples the caller may have set, in the copy only.
    Pulsed.BetweenSamples = [&Form] {
      Form.Context.Progress.Pulse();
      Form.Context.Progress.ThrowIfStopped();
    };
    return ProfileIntoFile(ProfileFileName(Form), FormProfileEntries(Form), Pulsed,
                           [&Form, &Shown, &Rounds](int Round, double Seconds, double) {
                             // Stored before the stop check below, so a stop in this round still
                             // counts it in the message.
                             Rounds = Round;
                             Shown.Round(Round, Seconds, -1, "");
                             Form.Repaint();
                             Form.Context.Progress.ThrowIfStopped();
                           });
  } catch (const ERunStopped &) {
    Form.Context.Progress.Show(StoppedProfileText(Rounds, ProfileFileName(Form)));
    throw;
  }
}
