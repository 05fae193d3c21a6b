#pragma once
// An unattended run on a machine without a screen: the form's start-up,
// then the batch handler called directly, with no window made or shown and
// no message posted. The window services are those that need no screen:
// an error goes to standard error as "strcomp-bench: <message>", nobody can
// answer a message box (a failed run ends with status 1), and the end the
// run asks for is its exit status.
//
//   if (const std::optional<int> Status = RunWithoutWindow(Form)) return *Status;

#include <optional>

class TMainForm;

// Runs FormCreate, BatchRunMessageHandler and FormDestroy on Form, whose
// options and events are set. The exit status the run ended the program
// with, 0 when the options ask for no command (-C alone); nothing when it
// did not end it (a start-up that failed before the command, a command
// that failed), the error already on standard error: the program then
// ends with status 1.
std::optional<int> RunWithoutWindow(TMainForm &Form);
