#include "ui/chart/ChartCommand.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSizeSignal.h"
#include "runs/cli/CommandLine.h"
#include "runs/files/BenchmarkBlocks.h"
#include "runs/files/OutputPath.h"
#include "ui/chart/ChartPicture.h"

namespace {

struct TChartArguments {
  std::string Results;
  std::string Picture;
  int Block = 0;  // 0: the last block
  TChartAxis Axis = TChartAxis::Linear;
};

// The chart's options, checked by the parser of the whole command line
// (--chart takes nothing but --block and --axis; the axis name is checked there).
TChartArguments ParseChartArguments(int Argc, char **Argv) {
  const TCommandLine Line = ParseCommandLine(std::vector<std::string>(Argv + 1, Argv + Argc));
  const std::vector<std::string> &Files = Line.Values("--chart");
  if (Files.size() != 2) throw EUsageError("--chart needs two values (--chart RESULTS OUT)", "--chart");
  TChartArguments Arguments;
  Arguments.Results = Files[0];
  Arguments.Picture = Files[1];
  if (Line.Has("--block")) Arguments.Block = std::stoi(Line.Value("--block"));
  if (Line.Has("--axis")) Arguments.Axis = *ChartAxisNamed(Line.Value("--axis"));
  if (!PictureFormatOf(Arguments.Picture))
    throw EUsageError("\"" + Arguments.Picture + "\" is no PNG or SVG file name (.png or .svg)", "--chart");
  return Arguments;
}

// The picture goes where it may: never over its own input or a results
// file (a usage error), into a folder that exists; checked before anything
// is read.
void RequireChartOutput(const std::string &Results, const std::string &Picture) {
  RequireOutputPlace(Picture);
  try {
    RequireOutputSparesInputs(Picture, {{Results, "the chart's input"}});
  } catch (const EOutputOverInput &Error) {
    throw EUsageError(Error.what(), "--chart");
  }
}

}  // namespace

int RunChartCommand(int Argc, char **Argv) {
  TreatFileSizeLimitAsError();
  return CommandExitStatus([&] {
    const TChartArguments Arguments = ParseChartArguments(Argc, Argv);
    RequireChartOutput(Arguments.Results, Arguments.Picture);
    const TChartModel Model = LoadBenchmarkChart(Arguments.Results, Arguments.Block);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    char *QtArgv[] = {Argv[0], nullptr};
    QApplication Application(QtArgc, QtArgv);
    SaveChartPicture(Model, Arguments.Picture, Arguments.Axis);
  });
}
