#include "runs/cli/JsonOption.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/errors/FileErrors.h"
#include "platform/FileNames.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/cli/CommandLine.h"
#include "runs/files/OutputPath.h"

namespace {

// The files of the run that the export must not replace: the results
// files named, and the object file of --candidate ("FILE.o[:SYMBOL]").
std::vector<TProtectedFile> ProtectedFiles(const std::vector<std::string> &Arguments,
                                           const std::vector<std::string> &ResultsFiles) {
  std::vector<TProtectedFile> Files;
  for (const std::string &ResultsFile : ResultsFiles) Files.push_back({ResultsFile, "the results file"});
  std::string Candidate;
  try {
    Candidate = ParseCandidateSwitches(Arguments).Candidate;
  } catch (const EUsageError &) {
    // Reported by the candidate's own start; nothing to protect then.
  }
  if (Candidate.empty()) return Files;
  Files.push_back({Candidate, "the candidate's object file"});
  const size_t Colon = Candidate.rfind(':');
  if (Colon != std::string::npos) Files.push_back({Candidate.substr(0, Colon), "the candidate's object file"});
  return Files;
}

}  // namespace

std::string JsonExportFileName(const std::vector<std::string> &Arguments,
                               const std::vector<std::string> &ResultsFiles) {
  // The parser refuses a missing name, a second --json and --json without
  // -B or --rank.
  const TCommandLine Line = ParseCommandLine(Arguments);
  const std::string FileName = Line.Value("--json");
  if (FileName.empty()) return FileName;
  // -V without -B runs Validate All, not the ranking: nothing to export.
  if (!Line.Has("-B") && Line.Has("-V"))
    throw EUsageError("--json exports -B or --rank, and -V without -B runs neither", "--json");
  try {
    RequireOutputSparesInputs(FileName, ProtectedFiles(Arguments, ResultsFiles));
  } catch (const EOutputOverInput &Error) {
    throw EUsageError(Error.what(), "--json");
  }
  return FileName;
}

void CheckJsonExportFolder(const std::string &FileName) {
  RequireOutputPlace(FileName);
  const std::string Folder = FolderOf(FollowSymbolicLinks(FileName));
  if (access(Folder.c_str(), W_OK | X_OK) != 0) RaiseFileError("Cannot create file", FileName, errno);
}

int CheckJsonOptionAtStart(const std::vector<std::string> &Arguments) {
  return CommandExitStatus([&] {
    const std::string FileName = JsonExportFileName(Arguments);
    if (!FileName.empty()) CheckJsonExportFolder(FileName);
  });
}
