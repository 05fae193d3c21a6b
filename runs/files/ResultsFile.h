#pragma once
// Text files of 8-bit lines: the results files and the saved report.
// Written with CR LF after every line, whole, through runs/files/FileUpdate.h (a
// locked, temporary-file-and-rename write that keeps the user's file, its
// links, mode and owner), so a failed write leaves the old file as it was.
// Read back splitting at CR, LF or CR LF.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The largest results file the program reads (64 MiB: hundreds of
// thousands of runs); a larger one is refused, naming the file and the limit.
constexpr long long LargestResultsFile = 64ll << 20;

// Raises the error the append would end in when FileName exists and is
// larger than LargestResultsFile, so that an unattended run stops before it
// runs rather than after.
void RequireResultsFileWithinLimit(const std::string &FileName);

// Splits text arriving in pieces into lines by the rules of SplitTextLines,
// holding no more than the line under way. A line longer than Longest
// bytes reaches OnLine cut to Longest bytes, with Cut set.
class TLineSplitter {
 public:
  using TOnLine = std::function<void(const std::string &Line, bool Cut)>;
  explicit TLineSplitter(TOnLine OnLine, size_t Longest = std::string::npos)
      : OnLine(std::move(OnLine)), Longest(Longest) {}
  void Feed(const char *Data, size_t Size);
  // The last line, when the text does not end in a line end.
  void Finish();

 private:
  void EndLine();
  TOnLine OnLine;
  size_t Longest;
  std::string Current;
  bool Open = false;  // bytes since the last line end
  bool Cut = false;
  bool AfterCR = false;
};

// Splits text into lines at CR, LF or the pair CR LF. A last line without a
// line end counts as a line; text that ends in a line end has no empty line
// behind it.
std::vector<std::string> SplitTextLines(const std::string &Text);

// Every line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string> &Lines);

// Reads a file's lines; raises an error when it cannot be read.
std::vector<std::string> LoadTextLines(const std::string &FileName);

// Creates or replaces the file with the lines; raises an error when it
// cannot be written, and then the old file is unchanged.
void SaveTextLines(const std::string &FileName, const std::vector<std::string> &Lines);

bool FileExists(const std::string &FileName);

// Deletes the file if it exists; a failure is not reported.
void DeleteFileIfExists(const std::string &FileName);
