#pragma once
// The one application object of the window tests, on the offscreen platform
// with one screen of Width x Height pixels at Scale (QT_SCALE_FACTOR), all
// fixed on the first call.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline QApplication &TestApplication(int Width = 1920, int Height = 1200, const char *Scale = "1") {
  static int Argc = 1;
  static char Name[] = "test_ui";
  static char *Argv[] = {Name, nullptr};
  static QApplication *Application = [&] {
    // The offscreen platform reads its screens from a file named in the
    // platform's options; it is read when the application starts.
    char Config[] = "/tmp/test_ui_screen.XXXXXX";
    const int File = mkstemp(Config);
    const std::string Screens = "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " +
                                std::to_string(Width) + ", \"height\": " + std::to_string(Height) + "}]}";
    if (File >= 0 && write(File, Screens.data(), Screens.size()) == static_cast<ssize_t>(Screens.size())) {
      setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + Config).c_str(), 1);
    } else {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (File >= 0) close(File);
    setenv("QT_SCALE_FACTOR", Scale, 1);
    auto *Made = new QApplication(Argc, Argv);
    unlink(Config);
    return Made;
  }();
  return *Application;
}
