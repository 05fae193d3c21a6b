#pragma once
// The unattended replay: started with "--candidate FILE.o --replay TEXT",
// it runs the one case the counterexample TEXT describes against the loaded
// candidate's copy a in a fresh worker (runs/cli/ReplayRun.h), prints the
// verdict line on standard output and ends the program with status 0. A
// text that does not read as a case is shown as the run's error.
//
//   RunUnattendedReplay(Form, Options);

class TMainForm;
struct TProgramOptions;

void RunUnattendedReplay(TMainForm &Form, const TProgramOptions &Options);
