/*
 * Loads text files as lines and saves lines as whole files. Loading reads all bytes and passes
 * them through TLineSplitter; saving joins the lines and leaves the replacing to
 * ReplaceFileContent. The splitter keeps its state between Feed calls, so a piece may end
 * anywhere, and Finish must follow the last piece or an unended line is lost. LoadTextLines has no
 * size limit of its own: callers check that first.
 */
#include "runs/files/ResultsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/errors/FileErrors.h"
#include "runs/files/FileUpdate.h"

std::vector<std::string> SplitTextLines(const std::string &Text) {
  std::vector<std::string> Lines;
  TLineSplitter Splitter([&Lines](const std::string &Line, bool) { Lines.push_back(Line); });
  Splitter.Feed(Text.data(), Text.size());
  Splitter.Finish();
  return Lines;
}

void TLineSplitter::EndLine() {
  // The receiver gets a reference to Current, which is cleared next, so it must copy what it
  // keeps.
  OnLine(Current, Cut);
  Current.clear();
  Open = Cut = false;
}

void TLineSplitter::Feed(const char *Data, size_t Size) {
  size_t Start = 0;
  const auto Keep = [&](size_t End) {
    if (End == Start) return;
    Open = true;
    // With Longest 5 and 3 bytes held, a piece of 4 finds room for 2; the rest is dropped and Cut
    // is set.
    const size_t Room = Longest - std::min(Longest, Current.size());
    Current.append(Data + Start, std::min(Room, End - Start));
    if (End - Start > Room) Cut = true;
  };
  for (size_t I = 0; I < Size; ++I) {
    const char C = Data[I];
    if (C != '\r' && C != '\n') {
      AfterCR = false;
      continue;
    }
    Keep(I);
    Start = I + 1;
    // The LF of a CR LF pair ends no second line.
    if (C == '\n' && AfterCR) {
      AfterCR = false;
      continue;
    }
    // Kept across calls: "a\r" in one piece and "\nb" in the next give "a" and "b", with no empty
    // line between.
    AfterCR = C == '\r';
    EndLine();
  }
  // The unended rest is stored now, as Data need not outlive the call.
  Keep(Size);
}

void TLineSplitter::Finish() {
  if (Open) EndLine();
  AfterCR = false;
}

std::string JoinTextLines(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) {
    Text += Line;
    Text += "\r\n";
  }
  return Text;
}

std::vector<std::string> LoadTextLines(const std::string &FileName) {
  std::FILE *File = std::fopen(FileName.c_str(), "rb");
  if (File == nullptr) RaiseFileError("Cannot open file", FileName, errno);
  std::string Text;
  char Buffer[65536];
  size_t Read;
  while ((Read = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) Text.append(Buffer, Read);
  const bool Failed = std::ferror(File) != 0;
  // Saved before fclose, which may change errno.
  const int Error = errno;
  std::fclose(File);
  if (Failed) RaiseFileError("Cannot read file", FileName, Error);
  return SplitTextLines(Text);
}

void SaveTextLines(const std::string &FileName, const std::vector<std::string> &Lines) {
  ReplaceFileContent(FileName, JoinTextLines(Lines));
}

void RequireResultsFileWithinLimit(const std::string &FileName) {
  struct stat Info {};
  // A missing file, or one that is not regular, passes, as does one of exactly the limit.
  if (stat(FileName.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > LargestResultsFile)
    RaiseTooLarge(FileName, LargestResultsFile);
}

bool FileExists(const std::string &FileName) {
  std::error_code Ignored;
  return std::filesystem::is_regular_file(FileName, Ignored);
}

void DeleteFileIfExists(const std::string &FileName) {
  std::error_code Ignored;
  // Folders are left alone; for a symbolic link to a file, the link goes and its target stays.
  if (FileExists(FileName)) std::filesystem::remove(FileName, Ignored);
}
