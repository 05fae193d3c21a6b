#include "app/profile/FormProfile.h"

#include <stdexcept>

#include "app/form/MainForm.h"
#include "candidates/yardstick/Yardstick.h"
#include "machine/SystemInfoUnit.h"
#include "runs/files/ProfileBlock.h"

std::string ProfileFileName(const TMainForm &Form) { return ProfileFileNameFor(ProgramVersion(), Form.TargetTag); }

bool ProfileLeavesOutSelection(const TMainForm &Form) {
  return Form.FunctionSelectionRadioGroup.ItemIndex() >= EntryCount;
}

std::vector<TCandidateEntry> FormProfileEntries(const TMainForm &Form) {
  const int Selected = Form.FunctionSelectionRadioGroup.ItemIndex();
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
  return ProfileIntoFile(ProfileFileName(Form), FormProfileEntries(Form), Settings,
                         [&Form](int, double, double) { Form.Repaint(); });
}
