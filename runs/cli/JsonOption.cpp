#include "runs/cli/JsonOption.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/errors/FileErrors.h"
#include "platform/FileNames.h"
#include "runs/cli/CommandLine.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/files/OutputPath.h"

namespace {

// The files of the run that the export must not replace: the results
// files named, and the object file of --candidate ("FILE.o[:SYMBOL]").
std::vector<TProtectedFile> ProtectedFiles(const std::string &Candidate, const std::vector<std::string> &ResultsFiles) {
  std::vector<TProtectedFile> Files;
  for (const std::string &ResultsFile : ResultsFiles) Files.push_back({ResultsFile, "the results file"});
  if (Candidate.empty()) return Files;
  Files.push_back({Candidate, "the candidate's object file"});
  const size_t Colon = Candidate.rfind(':');
  if (Colon != std::string::npos) Files.push_back({Candidate.substr(0, Colon), "the candidate's object file"});
  return Files;
}

}  // namespace

std::string JsonExportFileName(const TProgramOptions &Options, const std::vector<std::string> &ResultsFiles) {
  const std::string &FileName = Options.JsonFile;
  if (FileName.empty()) return FileName;
  // -V without -B runs Validate All, not the ranking: nothing to export.
  if (!Options.Batch.BenchmarkAll && Options.Batch.ValidateAll)
    throw EUsageError("--json exports -B or --rank, and -V without -B runs neither", "--json");
  try {
    RequireOutputSparesInputs(FileName, ProtectedFiles(Options.Candidate.Candidate, ResultsFiles));
  } catch (const EOutputOverInput &Error) {
    throw EUsageError(Error.what(), "--json");
  }
  return FileName;
}

void CheckJsonExportFolder(const std::string &FileName) {
  RequireOutputPlace(FileName);
  const std::string Folder = FolderOf(FollowSymbolicLinks(FileName));
  if (access(Folder.c_str(), W_OK | X_OK) != 0) RaiseFileError("Cannot create file", FileName, errno);
  // A name the folder's file system cannot hold is refused now, not after
  // the run it would have recorded.
  const std::string Name = BaseNameOf(FollowSymbolicLinks(FileName));
  const long Longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  if (Longest > 0 && static_cast<long>(Name.size()) > Longest) RaiseFileError("Cannot create file", FileName, ENAMETOOLONG);
}

int CheckJsonOptionAtStart(const TProgramOptions &Options) {
  return CommandExitStatus([&] {
    const std::string FileName = JsonExportFileName(Options);
    if (!FileName.empty()) CheckJsonExportFolder(FileName);
  });
}
