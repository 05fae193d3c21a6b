#pragma once
// The two header lines of a results-file block.

#include <stdexcept>
#include <string>
#include <vector>

// "benchmark" or "validation".
std::string RunAllHeaderLine1(const std::string &Kind, const std::string &Date, const std::string &Time,
                              const std::string &ExecutableName, const std::string &Version,
                              const std::string &Settings);

std::string RunAllHeaderLine2(const std::string &OS, const std::string &CPU,
                              const std::string &InstructionSets);

// A block that could not be written to its results file. It carries the
// whole block (both header lines, the lines, the empty line), so that what
// was measured can still be shown.
class EResultsFileError : public std::runtime_error {
 public:
  EResultsFileError(const std::string &Message, std::vector<std::string> Block)
      : std::runtime_error(Message), Block(std::move(Block)) {}
  std::vector<std::string> Block;
};

// The end of every run that keeps its lines: the two header lines of Kind
// ("validation", "benchmark", "ranking", "deep validation"), then Lines, then
// one empty line, appended to the results file FileName. The header lines
// are made first; then the file is locked, read, extended and replaced in
// one step (runs/files/FileUpdate.h), so blocks of programs appending at the same
// time all land whole. Raises EResultsFileError when the file cannot be
// read or written; the file is then unchanged.
void AppendResultsBlock(const std::string &FileName, const std::string &Kind, const std::vector<std::string> &Lines);
