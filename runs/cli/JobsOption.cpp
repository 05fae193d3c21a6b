/*
 * Checks the worker count as text before the run uses it.
 */
#include "runs/cli/JobsOption.h"

#include "runs/cli/UsageError.h"

void CheckJobs(const std::string &Option, const std::string &Value) {
  // At most four digits keeps stoul from overflowing, and the test below calls it only when Digits
  // holds.
  const bool Digits = !Value.empty() && Value.size() <= 4 && Value.find_first_not_of("0123456789") == std::string::npos;
  if (!Digits || std::stoul(Value) < 1 || std::stoul(Value) > MaxJobs)
    throw EUsageError(Option + " needs a number of worker processes from 1 to " + std::to_string(MaxJobs) +
                          ", not \"" + Value + "\"",
                      Option);
}
