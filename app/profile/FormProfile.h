#pragma once
// The Profile command on the form (the toolbar's Profile button): the
// profile of the selected entry's candidate first and the other built-in
// candidates after it, with the C library's strcmp, into the form's profile
// file, the window repainted after every round.
//
//   const TProfileResult Result = ProfileIntoFile(Form, ProfileSettingsFor(...));
//
// A loaded candidate is a stranger's code and runs only in worker
// processes, never in the program: when it is selected, the built-in ones
// are profiled without it (ProfileLeavesOutSelection says so).

#include <string>
#include <vector>

#include "runs/commands/ProfileCommand.h"

class TMainForm;

// The form's profile file: its version and target.
std::string ProfileFileName(const TMainForm &Form);

// The selected entry's candidate's four copies (when it is built in), the
// other built-in candidates' in list order, the yardstick last.
std::vector<TCandidateEntry> FormProfileEntries(const TMainForm &Form);

// Whether the selected entry is not profiled (a loaded candidate's).
bool ProfileLeavesOutSelection(const TMainForm &Form);

// Raises "Start-up did not complete: the profile file is unknown" before
// start-up, else what ProfileIntoFile(FileName, ...) raises.
TProfileResult ProfileIntoFile(TMainForm &Form, const TProfileSettings &Settings);
