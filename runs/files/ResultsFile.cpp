#include "runs/files/ResultsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/FileErrors.h"
#include "runs/files/FileUpdate.h"

std::vector<std::string> SplitTextLines(const std::string &Text) {
  std::vector<std::string> Lines;
  std::string Current;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\r' || C == '\n') {
      Lines.push_back(Current);
      Current.clear();
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    } else {
      Current += C;
    }
  }
  if (!Current.empty()) Lines.push_back(Current);
  return Lines;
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
  const int Error = errno;
  std::fclose(File);
  if (Failed) RaiseFileError("Cannot read file", FileName, Error);
  return SplitTextLines(Text);
}

void SaveTextLines(const std::string &FileName, const std::vector<std::string> &Lines) {
  ReplaceFileContent(FileName, JoinTextLines(Lines));
}

bool FileExists(const std::string &FileName) {
  std::error_code Ignored;
  return std::filesystem::is_regular_file(FileName, Ignored);
}

void DeleteFileIfExists(const std::string &FileName) {
  std::error_code Ignored;
  if (FileExists(FileName)) std::filesystem::remove(FileName, Ignored);
}
