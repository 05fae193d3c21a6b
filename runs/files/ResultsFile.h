#pragma once
// Text files of 8-bit lines: the results files and the saved report.
// Written with CR LF after every line, whole, through runs/files/FileUpdate.h (a
// locked, temporary-file-and-rename write that keeps the user's file, its
// links, mode and owner), so a failed write leaves the old file as it was.
// Read back splitting at CR, LF or CR LF.

#include <string>
#include <vector>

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
