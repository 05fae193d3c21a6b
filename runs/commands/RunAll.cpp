#include "runs/commands/RunAll.h"

#include <vector>

#include "machine/SystemInfoUnit.h"
#include "base/text/Format.h"
#include "platform/OwnExecutable.h"
#include "platform/RegionalSettings.h"
#include "runs/files/FileUpdate.h"
#include "runs/files/ResultsFile.h"

std::string RunAllHeaderLine1(const std::string &Kind, const std::string &Date, const std::string &Time,
                              const std::string &ExecutableName, const std::string &Version,
                              const std::string &Settings) {
  return Format("[%s %s] Running \"%s\" %s version %s with compiler settings: \"%s\".", Date.c_str(),
                Time.c_str(), ExecutableName.c_str(), Kind.c_str(), Version.c_str(), Settings.c_str());
}

std::string RunAllHeaderLine2(const std::string &OS, const std::string &CPU,
                              const std::string &InstructionSets) {
  return Format("OS: \"%s\". CPU :\"%s / %s\".", OS.c_str(), CPU.c_str(), InstructionSets.c_str());
}

namespace {

// The block of a run: both header lines, the lines, one empty line. The
// slow parts (the processor clock, first measured here) come before the
// results file is locked.
std::vector<std::string> ResultsBlock(const std::string &Kind, const std::vector<std::string> &Lines) {
  const std::string Date = CurrentShortDate();
  const std::string Time = CurrentLongTime();
  std::vector<std::string> Block;
  Block.push_back(
      RunAllHeaderLine1(Kind, Date, Time, OwnExecutableName(), ProgramVersion(), CompilerSettings()));
  Block.push_back(RunAllHeaderLine2(OSDescription(), CPUDescription(), CPUInstructionSets()));
  Block.insert(Block.end(), Lines.begin(), Lines.end());
  Block.push_back("");
  return Block;
}

// Appends the block. The old content is read by lines and written back with CR LF, as every
// results file is written, a piece at a time: memory holds the lines kept,
// not copies of the file.
void WriteResultsBlock(const std::string &FileName, const std::string &Kind, const std::vector<std::string> &Lines) {
  const std::vector<std::string> Block = ResultsBlock(Kind, Lines);
  try {
    StreamFileUpdate(
        FileName,
        [&](const TReadOld &ReadOld, const TWriteNew &WriteNew) {
          const auto Put = [&](const std::string &Line) {
            WriteNew(Line.data(), Line.size());
            WriteNew("\r\n", 2);
          };
          TLineSplitter Old([&](const std::string &Line, bool) { Put(Line); });
          char Buffer[65536];
          while (const size_t Got = ReadOld(Buffer, sizeof Buffer)) Old.Feed(Buffer, Got);
          Old.Finish();
          for (const std::string &Line : Block) Put(Line);
        },
        LargestResultsFile);
  } catch (const std::exception &Error) {
    throw EResultsFileError(Error.what(), Block);
  }
}

}  // namespace

void AppendResultsBlock(const std::string &FileName, const std::string &Kind, const std::vector<std::string> &Lines) {
  WriteResultsBlock(FileName, Kind, Lines);
}
