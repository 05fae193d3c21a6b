#include "runs/cli/JsonOption.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileErrors.h"
#include "platform/FileNames.h"
#include "runs/cli/BatchRun.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/files/OutputPath.h"

namespace {

const char *const JsonOption = "--json";

// An argument that cannot be the file name: the user left the name out.
bool LooksLikeSwitch(const std::string &Argument) {
  return Argument.empty() || Argument[0] == '-' || IsSwitch(Argument, 'B') || IsSwitch(Argument, 'C') ||
         IsSwitch(Argument, 'V');
}

// The files of the run that the export must not replace: the results
// files named, and the object file of --candidate ("FILE.o[:SYMBOL]").
std::vector<TProtectedFile> ProtectedFiles(const std::vector<std::string> &Arguments,
                                           const std::vector<std::string> &ResultsFiles) {
  std::vector<TProtectedFile> Files;
  for (const std::string &ResultsFile : ResultsFiles) Files.push_back({ResultsFile, "the results file"});
  std::string Candidate;
  try {
    Candidate = ParseCandidateSwitches(Arguments).Candidate;
  } catch (const EBadSwitch &) {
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
  std::string FileName;
  bool Seen = false;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string &Argument = Arguments[I];
    std::string Value;
    if (Argument == JsonOption) {
      if (I + 1 >= Arguments.size() || LooksLikeSwitch(Arguments[I + 1]))
        throw EUsageError("--json needs a file name: --json FILE");
      Value = Arguments[++I];
    } else if (Argument.compare(0, std::strlen(JsonOption) + 1, std::string(JsonOption) + "=") == 0) {
      Value = Argument.substr(std::strlen(JsonOption) + 1);
      if (Value.empty()) throw EUsageError("--json needs a file name: --json FILE");
    } else {
      continue;
    }
    if (Seen) throw EUsageError("--json may be given only once");
    Seen = true;
    FileName = Value;
  }
  if (Seen && !ParseBatchSwitches(Arguments).BenchmarkAll)
    throw EUsageError("--json exports a benchmark run: use it together with -B");
  if (FileName.empty()) return FileName;
  try {
    RequireOutputSparesInputs(FileName, ProtectedFiles(Arguments, ResultsFiles));
  } catch (const EOutputOverInput &Error) {
    throw EUsageError(Error.what());
  }
  return FileName;
}

void CheckJsonExportFolder(const std::string &FileName) {
  RequireOutputPlace(FileName);
  const std::string Folder = FolderOf(FollowSymbolicLinks(FileName));
  if (access(Folder.c_str(), W_OK | X_OK) != 0) RaiseFileError("Cannot create file", FileName, errno);
}

int CheckJsonOptionAtStart(const std::vector<std::string> &Arguments) {
  try {
    const std::string FileName = JsonExportFileName(Arguments);
    if (!FileName.empty()) CheckJsonExportFolder(FileName);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return 1;
  }
  return 0;
}
