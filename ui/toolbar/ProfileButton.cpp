/*
 * Builds the button that profiles from the window and reports the outcome in a box. A click runs
 * the profile through the runner, which leaves a text behind only on success; that text decides
 * whether the box appears. The shorter overload only fills in the default budget and calls the
 * other.
 */
#include "ui/toolbar/ProfileButton.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QToolButton>

#include "app/profile/FormProfile.h"
#include "base/text/Format.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

std::string ProfileDoneText(const TProfileResult &Result, const std::string &FileName, bool LeftOutSelection) {
  std::string Text = Format("Profile of %d entries appended to %s.", static_cast<int>(Result.Entries.size()),
                            FileName.c_str());
  if (LeftOutSelection)
    Text += "\nThe selected entry is a loaded candidate's: it runs only in worker processes and is not profiled.";
  for (const std::string &Line : ProfileSummaryLines(Result)) Text += "\n" + Line;
  return Text;
}

QToolButton *AddProfileButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form, const TProfileSettings &Given) {
  QToolButton *Button = NewPictureButton(Panel, QStringLiteral("ProfileSpeedButton"), ProfilePicture(),
                                         QStringLiteral("Profile"), ProfileButtonLeft, ProfileButtonTop);
  // Given is copied into the handler, so the caller's settings may go once the button exists;
  // Runner and Form are references and must outlive it.
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, &Runner, &Form, Given] {
    std::string Done;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Runner.Run([&] {
      // The captured copy is const inside this handler, so each click changes a fresh one.
      TProfileSettings Settings = Given;
      Settings.MeasureThunk = true;
      Done = ProfileDoneText(ProfileIntoFile(Form, Settings), ProfileFileName(Form), ProfileLeavesOutSelection(Form));
    });
    QApplication::restoreOverrideCursor();
    // Done is assigned last in the handler, so an error on the way leaves it empty.
    if (Done.empty()) return;  // the error handler has spoken
    auto *Box = new QMessageBox(QMessageBox::Information, QStringLiteral("Profile"), QString::fromUtf8(Done.c_str()),
                                QMessageBox::Ok, Button->window());
    Box->setObjectName(QStringLiteral("ProfileDoneBox"));
    // The table's columns line up in a fixed-width font.
    Box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Nothing keeps a pointer to the box, so closing it must also free it.
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setModal(false);
    Box->show();
  });
  return Button;
}

QToolButton *AddProfileButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form) {
  TProfileSettings Settings;
  Settings.BudgetSeconds = DefaultProfileBudget;
  return AddProfileButton(Panel, Runner, Form, Settings);
}
