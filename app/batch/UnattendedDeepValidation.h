#pragma once
// The unattended deep validation: started with "--deep-validate", it runs
// the deep suite over every entry of the candidate list and appends one
// block (the two header lines, one line per entry, one empty line) to its
// own results file StrComp_<version>_DeepValidation_<target>.txt, with the
// same guarantees as the other results files; then the program ends.
//
//   if (Options.DeepValidate) RunUnattendedDeepValidation(Form, Options);
//
// Exit status 0 when the block is written, whatever the verdicts. When it
// cannot be written, the error is shown, the whole block goes to standard
// error, and, where nobody can answer a message box, the program exits with
// status 1; otherwise the window stays open, as after a failed -V.

class TMainForm;

struct TProgramOptions;
// With --store in Options the block is stored there too.
void RunUnattendedDeepValidation(TMainForm &Form, const TProgramOptions &Options);
