#pragma once
// The one application object of the window tests, on the offscreen platform.

#include <QApplication>
#include <cstdlib>

inline QApplication &TestApplication() {
  static int Argc = 1;
  static char Name[] = "test_ui";
  static char *Argv[] = {Name, nullptr};
  static QApplication *Application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(Argc, Argv);
  }();
  return *Application;
}
