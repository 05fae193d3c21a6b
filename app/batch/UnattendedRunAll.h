#pragma once
// The unattended Benchmark All (-B) and Validate All (-V): the button's run
// over every entry in the frame of unattended runs (app/batch/UnattendedFrame.h),
// its block appended to its results file, and the end of the program with
// status 0. After -B the benchmark record goes to the file of --json, when
// given, and the sentence on how quiet the machine was to standard error.

class TMainForm;
struct TProgramOptions;

void RunUnattendedBenchmarkAll(TMainForm &Form, const TProgramOptions &Options);
void RunUnattendedValidateAll(TMainForm &Form, const TProgramOptions &Options);
