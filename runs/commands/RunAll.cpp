#include "runs/commands/RunAll.h"

#include <stdexcept>
#include <vector>

#include "harness/benchmark/BenchmarkRecord.h"
#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "machine/SystemInfoUnit.h"
#include "base/text/Format.h"
#include "platform/LastWords.h"
#include "platform/OwnExecutable.h"
#include "platform/RegionalSettings.h"
#include "platform/ThreadPriority.h"
#include "runs/files/FileUpdate.h"
#include "runs/files/ResultsFile.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/ProgressLine.h"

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

// Appends the block; with Kept, also returns the file's lines as written.
// The old content is read by lines and written back with CR LF, as every
// results file is written, a piece at a time: memory holds the lines kept,
// not copies of the file.
void WriteResultsBlock(const std::string &FileName, const std::string &Kind, const std::vector<std::string> &Lines,
                       std::vector<std::string> *Kept) {
  const std::vector<std::string> Block = ResultsBlock(Kind, Lines);
  try {
    StreamFileUpdate(
        FileName,
        [&](const TReadOld &ReadOld, const TWriteNew &WriteNew) {
          if (Kept != nullptr) Kept->clear();
          const auto Put = [&](const std::string &Line) {
            WriteNew(Line.data(), Line.size());
            WriteNew("\r\n", 2);
            if (Kept != nullptr) Kept->push_back(Line);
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
  WriteResultsBlock(FileName, Kind, Lines, nullptr);
}

void AppendResultsBlock(TMainForm &Form, const std::string &FileName, const std::string &Kind) {
  // The form's results list holds the file's lines afterwards, as before;
  // what an earlier run-all left in it belongs to another file.
  std::vector<std::string> Results;
  WriteResultsBlock(FileName, Kind, Form.ReportRichEdit.Lines.All(), &Results);
  *Form.ResultsList = std::move(Results);
  SetLastWords("");
}

namespace {

// Without the list and the names of start-up no results file can be written;
// say so before running anything.
void RequireResultsState(const TMainForm &Form) {
  if (!Form.ResultsList || Form.BenchmarkFileName.empty() || Form.ValidationFileName.empty())
    throw std::runtime_error("Start-up did not complete: the results files are unknown");
}

// Selects every list entry in turn, runs the single-entry handler on it and
// repaints after each, with a progress line per entry. The lines so far are
// the program's last words until the block is written (platform/LastWords.h):
// a run that ends abnormally prints them on its way out.
void RunEveryEntry(TMainForm &Form, void (TMainForm::*Handler)(TObject *), const char *Kind) {
  const int Count = static_cast<int>(Form.FunctionSelectionRadioGroup.Items.size());
  TProgressLine Progress(Kind, Count);
  for (int I = 0; I < Count; ++I) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(I);
    (Form.*Handler)(nullptr);
    std::string Lines;
    for (const std::string &Line : Form.ReportRichEdit.Lines.All()) Lines += Line + '\n';
    SetLastWords(Lines);
    Form.Repaint();
    Progress.Step(Form.SelectedEntryName());
  }
}

std::vector<int> EveryEntry(const TMainForm &Form) {
  std::vector<int> Entries(Form.FunctionSelectionRadioGroup.Items.size());
  for (size_t I = 0; I < Entries.size(); ++I) Entries[I] = static_cast<int>(I);
  return Entries;
}

}  // namespace

void TMainForm::BenchmarkAllButtonClick(TObject *) {
  RequireResultsState(*this);
  BenchmarkAllButton.SetCaption("Running");
  Repaint();
  RaiseThreadPriorityAboveNormal();
  BenchmarkRecord().Clear();
  // Disturbed sub-benchmarks measured again; the sentence on all 192 figures.
  const TQuietStatusScope Status(true);
  RunEveryEntry(*this, &TMainForm::BenchmarkButtonClick, "benchmark");
  BenchmarkAllButton.SetCaption("Benchmark All");
  AppendResultsBlock(*this, BenchmarkFileName, "benchmark");
}

void TMainForm::ValidateAllButtonClick(TObject *) {
  RequireResultsState(*this);
  ValidateAllButton.SetCaption("Running");
  Repaint();
  // In worker processes on every CPU, with the lines of a run in this process.
  ValidateEntries(*this, EveryEntry(*this));
  ValidateAllButton.SetCaption("Validate All");
  AppendResultsBlock(*this, ValidationFileName, "validation");
}
