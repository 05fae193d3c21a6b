#pragma once
// The main window as the program starts it: events wired, FormCreate run,
// shown and its first events handled.

#include <QApplication>
#include <memory>

#include "app/form/MainForm.h"
#include "tests/ui/QtTestApplication.h"
#include "ui/window/MainWindow.h"

inline std::unique_ptr<TMainWindow> StartedWindow(TMainForm &Form) {
  TestApplication();
  auto Window = std::make_unique<TMainWindow>(Form);
  Form.WireEvents();
  Window->Run([&Form] { Form.FormCreate(nullptr); });
  Window->Show();
  QApplication::processEvents();
  return Window;
}
