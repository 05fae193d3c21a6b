#include "runs/files/OutputPath.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/errors/FileErrors.h"
#include "platform/FileNames.h"
#include "platform/OwnExecutable.h"

namespace {

const char *const ResultsKinds[] = {"Validation", "Benchmark", "DeepValidation", "Ranking", "Results"};

bool StartsWith(const std::string &Text, const std::string &Prefix) { return Text.compare(0, Prefix.size(), Prefix) == 0; }

bool EndsWith(const std::string &Text, const std::string &Suffix) {
  return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// What a name is on disk: the existing file it leads to, or the resolved
// folder and the name a new file would get there.
struct TFileKey {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  std::string Path;  // the resolved folder and the name, for a file not created yet
};

std::optional<std::string> RealFolder(const std::string &Folder) {
  char Resolved[PATH_MAX];
  if (realpath(Folder.c_str(), Resolved) == nullptr) return std::nullopt;
  return std::string(Resolved);
}

// Nothing for a name that leads nowhere (a loop of links, a folder that
// cannot be resolved): no file can be replaced through it.
std::optional<TFileKey> KeyOf(const std::string &FileName) {
  std::string Final;
  try {
    Final = FollowSymbolicLinks(FileName);
  } catch (const std::runtime_error &) {
    return std::nullopt;
  }
  TFileKey Key;
  struct stat Info {};
  if (stat(Final.c_str(), &Info) == 0) {
    Key.Exists = true;
    Key.Device = Info.st_dev;
    Key.Inode = Info.st_ino;
    return Key;
  }
  const std::optional<std::string> Folder = RealFolder(FolderOf(Final));
  if (!Folder) return std::nullopt;
  Key.Path = *Folder + "/" + BaseNameOf(Final);
  return Key;
}

bool SameKey(const TFileKey &A, const TFileKey &B) {
  if (A.Exists != B.Exists) return false;
  return A.Exists ? A.Device == B.Device && A.Inode == B.Inode : A.Path == B.Path;
}

[[noreturn]] void RefuseOutput(const std::string &Output, const std::string &Role, const std::string &FileName) {
  throw EOutputOverInput("Cannot write file \"" + Output + "\". It would replace " + Role + " \"" + FileName + "\"");
}

}  // namespace

// The folder the output would be made in must exist: a dangling link into
// a missing folder fails here, before any run, not after it.
void RequireOutputPlace(const std::string &Output) {
  const std::string Final = FollowSymbolicLinks(Output);
  struct stat Info {};
  if (stat(Final.c_str(), &Info) == 0) {
    if (S_ISDIR(Info.st_mode)) RaiseFileError("Cannot write file", Output, EISDIR);
    // A device or FIFO would be refused by the write after the run.
    if (!S_ISREG(Info.st_mode)) RaiseFileError("Cannot write file", Output, "Not a regular file");
    return;
  }
  const std::string Folder = FolderOf(Final);
  if (stat(Folder.c_str(), &Info) != 0) {
    if (errno == ENOENT)
      RaiseFileError("Cannot create file", Output, "The folder \"" + Folder + "\" does not exist");
    RaiseFileError("Cannot create file", Output, errno);
  }
  if (!S_ISDIR(Info.st_mode)) RaiseFileError("Cannot create file", Output, ENOTDIR);
}

std::string FollowSymbolicLinks(const std::string &FileName) {
  std::string Path = FileName;
  for (int Hop = 0; Hop < 40; ++Hop) {
    struct stat Link {};
    if (lstat(Path.c_str(), &Link) != 0 || !S_ISLNK(Link.st_mode)) return Path;
    char Target[PATH_MAX];
    const ssize_t Length = readlink(Path.c_str(), Target, sizeof Target - 1);
    if (Length < 0) RaiseFileError("Cannot open file", FileName, errno);
    const std::string Next(Target, static_cast<size_t>(Length));
    const bool Here = Path.find('/') == std::string::npos;
    Path = Next[0] == '/' || Here ? Next : FolderOf(Path) + "/" + Next;
  }
  RaiseFileError("Cannot open file", FileName, ELOOP);
}

bool IsResultsFileName(const std::string &BaseName) {
  const std::string Prefix = "StrComp_";
  if (!StartsWith(BaseName, Prefix) || !EndsWith(BaseName, ".txt")) return false;
  // "<version>_<kind>_<target>" between the prefix and ".txt".
  const std::string Middle = BaseName.substr(Prefix.size(), BaseName.size() - Prefix.size() - 4);
  const size_t VersionEnd = Middle.find('_');
  if (VersionEnd == 0 || VersionEnd == std::string::npos) return false;
  const std::string Rest = Middle.substr(VersionEnd + 1);
  for (const char *Kind : ResultsKinds) {
    const std::string Marked = std::string(Kind) + "_";
    if (StartsWith(Rest, Marked) && Rest.size() > Marked.size()) return true;
  }
  return false;
}

std::vector<std::string> ResultsFilesIn(const std::string &Folder) {
  std::vector<std::string> Files;
  DIR *Listing = opendir(Folder.c_str());
  if (Listing == nullptr) return Files;
  while (const dirent *Entry = readdir(Listing))
    if (IsResultsFileName(Entry->d_name)) Files.push_back(Folder == "." ? Entry->d_name : Folder + "/" + Entry->d_name);
  closedir(Listing);
  return Files;
}

void RequireOutputSparesInputs(const std::string &Output, const std::vector<TProtectedFile> &Protected) {
  const std::string Final = FollowSymbolicLinks(Output);
  // A folder that does not exist holds nothing to replace; the write fails.
  const std::optional<TFileKey> Key = KeyOf(Output);
  const auto RefuseSame = [&](const std::vector<TProtectedFile> &Files) {
    for (const TProtectedFile &File : Files) {
      if (!Key || File.FileName.empty()) continue;
      const std::optional<TFileKey> Other = KeyOf(File.FileName);
      if (Other && SameKey(*Key, *Other)) RefuseOutput(Output, File.Role, File.FileName);
    }
  };
  // The command's own inputs first: the message names what the user gave.
  RefuseSame(Protected);
  if (IsResultsFileName(BaseNameOf(Final))) RefuseOutput(Output, "the results file", Final);
  std::vector<TProtectedFile> Others;
  for (const std::string &ResultsFile : ResultsFilesIn(".")) Others.push_back({ResultsFile, "the results file"});
  const std::string Executable = OwnExecutableFileName();
  if (!Executable.empty()) Others.push_back({Executable, "the program's own executable"});
  RefuseSame(Others);
}
