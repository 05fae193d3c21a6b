/*
 * Expands the given paths into a flat list of files, parses each one and hands its blocks to the
 * store, adding up what the store reports. ImportResults is the loop over many files, with
 * AddFolder walking the folders beneath ImportedFiles. StoreLastBlock is the short way for a
 * single file: it cuts out the tail that starts at the last header, parses only that and opens the
 * store itself.
 */
#include "runs/standings/import/ImportResults.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "runs/files/ResultsFile.h"

namespace {

bool EndsWith(const std::string &Text, const std::string &Suffix) {
  return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// Depth is 0 for the folder the caller named and grows by one per level; at 16 further subfolders
// are passed over, which ends a walk through links that lead back to a parent.
void AddFolder(const std::string &Folder, std::vector<std::string> &Files, int Depth) {
  DIR *Dir = opendir(Folder.c_str());
  if (Dir == nullptr) {
    Files.push_back(Folder);  // refused when read, with the system's reason
    return;
  }
  // The names are gathered and the folder closed before the walk goes deeper, so nested folders do
  // not each hold an open handle. readdir promises no order, hence the sort.
  std::vector<std::string> Names;
  while (const dirent *Entry = readdir(Dir))
    if (Entry->d_name[0] != '.') Names.emplace_back(Entry->d_name);
  closedir(Dir);
  std::sort(Names.begin(), Names.end());
  for (const std::string &Name : Names) {
    const std::string Path = (EndsWith(Folder, "/") ? Folder : Folder + "/") + Name;
    struct stat Info {};
    // An entry whose stat fails, such as a link to nothing, is left out silently, whereas a path
    // the caller named is kept and refused when read.
    if (stat(Path.c_str(), &Info) != 0) continue;
    // Links are followed, but not for ever.
    if (S_ISDIR(Info.st_mode) && Depth < 16) AddFolder(Path, Files, Depth + 1);
    else if (S_ISREG(Info.st_mode) && (EndsWith(Name, ".txt") || EndsWith(Name, ".TXT"))) Files.push_back(Path);
  }
}

}  // namespace

std::vector<std::string> ImportedFiles(const std::vector<std::string> &Paths) {
  std::vector<std::string> Files;
  for (const std::string &Path : Paths) {
    struct stat Info {};
    // Only entries found in folders must end in .txt; a path named directly is taken whatever its
    // suffix, and a missing one stays in the list so that the refusal tells of it.
    if (stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode)) AddFolder(Path, Files, 0);
    else Files.push_back(Path);
  }
  return Files;
}

TImportSummary ImportResults(TStandingsStore &Store, const std::vector<std::string> &Paths,
                             const std::function<void(const EResultsFileRefused &)> &Refused) {
  TImportSummary Summary;
  for (const std::string &File : ImportedFiles(Paths)) {
    ++Summary.Files;
    std::vector<TStandingsBlock> Blocks;
    try {
      Blocks = ParseResultsFile(File);
    } catch (const EResultsFileRefused &Why) {
      ++Summary.Refused;
      Refused(Why);
      continue;
    }
    const TFileImport Counts = Store.StoreFile(Blocks);
    Summary.Stored += Counts.Stored;
    Summary.AlreadyThere += Counts.AlreadyThere;
  }
  return Summary;
}

std::string ImportSummaryText(const TImportSummary &S) {
  const auto Count = [](int N, const char *One, const char *Many) {
    return std::to_string(N) + " " + (N == 1 ? One : Many);
  };
  return Count(S.Files, "file", "files") + ": " + Count(S.Stored, "block", "blocks") + " stored, " +
         std::to_string(S.AlreadyThere) + " already there, " + Count(S.Refused, "file", "files") + " refused.";
}

TFileImport StoreLastBlock(const std::string &StoreUrl, const std::string &FileName) {
  const std::vector<std::string> Lines = LoadTextLines(FileName);
  // The last block starts at the last header line 1.
  size_t First = Lines.size();
  for (size_t I = Lines.size(); I-- > 0;)
    if (Lines[I].rfind("[", 0) == 0 && Lines[I].find("] Running \"") != std::string::npos) {
      First = I;
      break;
    }
  const std::vector<std::string> Block(Lines.begin() + static_cast<long>(std::min(First, Lines.size())), Lines.end());
  const std::vector<TStandingsBlock> Blocks = ParseResultsText(JoinTextLines(Block), FileName);
  // The store is opened only after the block has parsed, so a refused block never reaches it.
  const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(StoreUrl.empty() ? DefaultStoreUrl() : StoreUrl,
                                                                    TStoreAccess::Write);
  return Store->StoreFile({Blocks.back()});
}
