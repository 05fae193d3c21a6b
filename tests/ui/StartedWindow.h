#pragma once
// The main window as the program starts it: events wired, FormCreate run,
// shown and its first events handled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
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

// The tests of the started window: the form and its window, started before
// each test.
class TStartedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Window = StartedWindow(Form); }
  QWidget *Widget(const char *Name) { return Window->findChild<QWidget *>(QString::fromLatin1(Name)); }
  TMainForm Form;
  std::unique_ptr<TMainWindow> Window;
};
