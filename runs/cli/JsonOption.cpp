#include "runs/cli/JsonOption.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runs/cli/CommandLine.h"

namespace {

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
  // The parser refuses a missing name, a second --json and --json without -B.
  const std::string FileName = ParseCommandLine(Arguments).Value("--json");
  for (const std::string &ResultsFile : ResultsFiles)
    if (SameFile(FileName, ResultsFile))
      throw EUsageError("--json " + FileName + " would replace the results file \"" + ResultsFile + "\"", "--json");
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
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return RunFailureStatus;
  }
  return 0;
}
