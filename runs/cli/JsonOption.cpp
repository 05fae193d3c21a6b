#include "runs/cli/JsonOption.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runs/cli/BatchRun.h"
#include "runs/cli/RankOption.h"

namespace {

const char *const JsonOption = "--json";

// An argument that cannot be the file name: the user left the name out.
bool LooksLikeSwitch(const std::string &Argument) {
  return Argument.empty() || Argument[0] == '-' || IsSwitch(Argument, 'B') || IsSwitch(Argument, 'C') ||
         IsSwitch(Argument, 'V');
}

// Whether two names lead to the same file, existing or not.
bool SameFile(const std::string &A, const std::string &B) {
  if (A.empty() || B.empty()) return false;
  std::error_code ErrorA, ErrorB;
  const std::filesystem::path PathA = std::filesystem::weakly_canonical(A, ErrorA);
  const std::filesystem::path PathB = std::filesystem::weakly_canonical(B, ErrorB);
  return !ErrorA && !ErrorB && PathA == PathB;
}

[[noreturn]] void RaiseFileError(const char *What, const std::string &FileName, int Error) {
  throw std::runtime_error(std::string(What) + " \"" + FileName + "\". " + std::strerror(Error));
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
  // The run that --json exports: -B, or --rank where neither -B nor -V runs instead.
  const TBatchSwitches Switches = ParseBatchSwitches(Arguments);
  const bool Ranks = !Switches.BenchmarkAll && !Switches.ValidateAll && RankRequested(Arguments);
  if (Seen && !Switches.BenchmarkAll && !Ranks)
    throw EUsageError("--json exports a benchmark or ranking run: use it together with -B or --rank");
  for (const std::string &ResultsFile : ResultsFiles)
    if (SameFile(FileName, ResultsFile))
      throw EUsageError("--json " + FileName + " would replace the results file \"" + ResultsFile + "\"");
  return FileName;
}

void CheckJsonExportFolder(const std::string &FileName) {
  struct stat Info {};
  if (stat(FileName.c_str(), &Info) == 0) {
    if (S_ISDIR(Info.st_mode)) RaiseFileError("Cannot write file", FileName, EISDIR);
    // A device or FIFO would be refused by the write after the run.
    if (!S_ISREG(Info.st_mode))
      throw std::runtime_error("Cannot write file \"" + FileName + "\". Not a regular file");
  }
  const size_t Slash = FileName.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "." : Slash == 0 ? "/" : FileName.substr(0, Slash);
  if (stat(Folder.c_str(), &Info) != 0) RaiseFileError("Cannot create file", FileName, errno);
  if (!S_ISDIR(Info.st_mode)) RaiseFileError("Cannot create file", FileName, ENOTDIR);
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
