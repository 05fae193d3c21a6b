/*
 * Keeps one process-wide pointer to the runner, which the installer goes on owning, and routes the
 * load-time probe to it.
 */
#include "harness/sandbox/LoadedRunner.h"

#include <stdexcept>

#include "candidates/loaded/LoadedCandidate.h"

namespace {

TLoadedRunner *Installed = nullptr;

}  // namespace

TLoadedRunner *SetLoadedRunner(TLoadedRunner *Runner) {
  TLoadedRunner *Old = Installed;
  Installed = Runner;
  return Old;
}

TLoadedRunner &LoadedRunner() {
  // RankingEnded tolerates a missing runner; here there is no result to return without one.
  if (!Installed) throw std::runtime_error("A loaded candidate runs only in a candidate worker, and none can be started here");
  return *Installed;
}

void RankingEnded() {
  if (Installed) Installed->RankingEnded();
}

std::string LoadCandidateSandboxed(const std::string &Spec) {
  // The runner is looked up when the probe is called.
  return LoadCandidate(Spec, [](const TCandidateCode &Code) { return LoadedRunner().Probe(Code); });
}
