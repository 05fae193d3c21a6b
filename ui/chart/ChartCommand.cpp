#include "ui/chart/ChartCommand.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSizeSignal.h"
#include "runs/cli/CommandLine.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/files/BenchmarkBlocks.h"
#include "runs/files/OutputPath.h"
#include "runs/files/ProfileBlock.h"
#include "ui/chart/ChartPicture.h"
#include "ui/chart/ProfileChart.h"

namespace {

// The picture's format from its name; the parser of the whole command line
// has checked the rest (--chart takes nothing but --block and --axis).
void RequirePictureName(const std::string &Picture) {
  if (!PictureFormatOf(Picture))
    throw EUsageError("\"" + Picture + "\" is no PNG or SVG file name (.png or .svg)", "--chart");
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

int RunChartCommand(const TChartOptions &Chart, char *Program) {
  TreatFileSizeLimitAsError();
  return CommandExitStatus([&] {
    RequirePictureName(Chart.Picture);
    RequireChartOutput(Chart.Results, Chart.Picture);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    char *QtArgv[] = {Program, nullptr};
    // A profile file gets the profile's curves (relative: to the fastest).
    if (HoldsProfileBlock(Chart.Results)) {
      const TProfileBlock Block = LoadProfileBlock(Chart.Results, Chart.Block);
      const TCurveScale Scale = Chart.Axis == TChartAxis::Relative ? TCurveScale::Relative : TCurveScale::Cost;
      const std::vector<TCurvePanel> Panels = ProfileCurves(ProfileCurvePoints(Block), Scale);
      QApplication Application(QtArgc, QtArgv);
      SaveProfileChart(Panels, ProfileTitle(Block), Scale, Chart.Picture);
      return;
    }
    const TChartModel Model = LoadBenchmarkChart(Chart.Results, Chart.Block);
    QApplication Application(QtArgc, QtArgv);
    SaveChartPicture(Model, Chart.Picture, Chart.Axis);
  });
}
