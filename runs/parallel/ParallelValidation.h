#pragma once
// The validation runs over many entries, in this process or in worker
// processes (runs/parallel/ValidationJobs.h): the same report lines in the
// same order, the same states of the window's controls afterwards, and the
// shared generator left as a run in this process leaves it.
//
//   ValidateEntries(Form, Entries);                       // Validate All, --only
//   const std::vector<std::string> Lines = DeepValidationLines(Entries, Progress);
//
// With workers, the window repaints while it waits for them (input waits
// until the run ends, as during any run); an entry whose worker ended in
// its middle gets "Failed" ("Deep Failed", class "Fault") and the reason on
// standard error. Each run shows a progress line (runs/progress/ProgressLine.h).

#include <functional>
#include <string>
#include <vector>

class TMainForm;

// Selects each entry in turn and validates it as the Validate button does,
// repainting after each; the lines go to the form's report.
void ValidateEntries(TMainForm &Form, const std::vector<int> &Entries);

// The deep validation line of each entry (DeepValidationLine), in order.
// Progress hears of each line as it is final.
std::vector<std::string> DeepValidationLines(
    const std::vector<int> &Entries, const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
    const std::function<void()> &WhileWaiting = nullptr);

// The number of values a passing run of the fifteen sub-tests draws.
constexpr unsigned PassingSuiteDraws = 4255;
