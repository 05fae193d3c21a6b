#include "app/rank/FormRanking.h"

#include <stdexcept>

#include "app/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "runs/progress/RankProgress.h"
#include "runs/progress/RunEndings.h"

std::string RankingFileName(const TMainForm &Form) { return RankingFileNameFor(ProgramVersion(), Form.TargetTag); }

TRankingResult RankIntoFile(TMainForm &Form, const TRankProgress &Progress, const TRankSettings &Settings) {
  // Without start-up there is no target, so no file name: say so first.
  if (Form.TargetTag.empty()) throw std::runtime_error("Start-up did not complete: the ranking file is unknown");
  // The rounds' progress in the window; Stop ends the run after a round, nothing written.
  int Rounds = 0;
  try {
    const TRankProgressText Shown(Form.Context.Progress, Settings.BudgetSeconds);
    // Between samples the window repaints and Stop ends the run (a round
    // takes about a second).
    TRankSettings Pulsed = Settings;
    Pulsed.BetweenSamples = [&Form] {
      Form.Context.Progress.Pulse();
      Form.Context.Progress.ThrowIfStopped();
    };
    return RankIntoFile(
        RankingFileName(Form),
        [&](int Round, double Seconds, double Widest, const std::string &Entry) {
          Rounds = Round;
          Shown.Round(Round, Seconds, Widest, Entry);
          Form.Repaint();
          if (Progress) Progress(Round, Seconds, Widest, Entry);
          Form.Context.Progress.ThrowIfStopped();
        },
        Pulsed);
  } catch (const ERunStopped &) {
    Form.Context.Progress.Show(StoppedRankingText(Rounds, RankingFileName(Form)));
    throw;
  }
}
