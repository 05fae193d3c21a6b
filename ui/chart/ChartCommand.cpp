#include "ui/chart/ChartCommand.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/FileSizeSignal.h"
#include "runs/files/BenchmarkBlocks.h"
#include "ui/chart/ChartPicture.h"

namespace {

struct TChartArguments {
  std::string Results;
  std::string Picture;
  int Block = 0;  // 0: the last block
  TChartAxis Axis = TChartAxis::Linear;
};

// The value of --axis.
TChartAxis AxisArgument(const std::string &Text) {
  const std::optional<TChartAxis> Axis = ChartAxisNamed(Text);
  if (!Axis) throw std::runtime_error("--axis is linear, log or relative, not \"" + Text + "\"");
  return *Axis;
}

int BlockNumber(const std::string &Text) {
  const bool Digits = !Text.empty() && Text.size() <= 9 && Text.find_first_not_of("0123456789") == std::string::npos;
  const int Value = Digits ? std::stoi(Text) : 0;
  if (Value < 1) throw std::runtime_error("--block needs a block number from 1 on, not \"" + Text + "\"");
  return Value;
}

TChartArguments ParseChartArguments(int Argc, char **Argv) {
  TChartArguments Arguments;
  bool HaveChart = false, HaveBlock = false, HaveAxis = false;
  for (int I = 1; I < Argc; ++I) {
    if (std::strcmp(Argv[I], "--chart") == 0 && !HaveChart) {
      if (I + 2 >= Argc) throw std::runtime_error("--chart needs a results file and a picture file (.png or .svg)");
      Arguments.Results = Argv[I + 1];
      Arguments.Picture = Argv[I + 2];
      HaveChart = true;
      I += 2;
    } else if (std::strcmp(Argv[I], "--block") == 0 && !HaveBlock) {
      if (I + 1 >= Argc) throw std::runtime_error("--block needs a block number");
      Arguments.Block = BlockNumber(Argv[++I]);
      HaveBlock = true;
    } else if (std::strcmp(Argv[I], "--axis") == 0 && !HaveAxis) {
      if (I + 1 >= Argc) throw std::runtime_error("--axis needs linear, log or relative");
      Arguments.Axis = AxisArgument(Argv[++I]);
      HaveAxis = true;
    } else {
      throw std::runtime_error(std::string("--chart does not take the argument \"") + Argv[I] + "\"");
    }
  }
  if (!PictureFormatOf(Arguments.Picture))
    throw std::runtime_error("\"" + Arguments.Picture + "\" is no PNG or SVG file name (.png or .svg)");
  return Arguments;
}

}  // namespace

bool IsChartCommand(int Argc, char **Argv) {
  for (int I = 1; I < Argc; ++I)
    if (std::strcmp(Argv[I], "--chart") == 0) return true;
  return false;
}

int RunChartCommand(int Argc, char **Argv) {
  TreatFileSizeLimitAsError();
  try {
    const TChartArguments Arguments = ParseChartArguments(Argc, Argv);
    const TChartModel Model = LoadBenchmarkChart(Arguments.Results, Arguments.Block);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    char *QtArgv[] = {Argv[0], nullptr};
    QApplication Application(QtArgc, QtArgv);
    SaveChartPicture(Model, Arguments.Picture, Arguments.Axis);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return 1;
  }
  return 0;
}
