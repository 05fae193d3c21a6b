/*
 * Builds the button that ranks from the window and reports the outcome. A click ranks through the
 * runner, which fills the table lines and the box's text; after a success the lines go to the
 * caller's callback and the text to a box. A failed run reaches neither.
 */
#include "ui/toolbar/RankButton.h"

#include <QApplication>
#include <QMessageBox>
#include <QToolButton>
#include <optional>

#include "app/form/MainForm.h"
#include "app/rank/FormRanking.h"
#include "base/text/Format.h"
#include "runs/cli/RankRun.h"
#include "runs/files/RankingBlock.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

std::string RankDoneText(const TRankingResult &Result, const std::string &FileName) {
  std::string Text = Format("Ranking of %d entries in %d rounds (%d s) appended to %s.",
                            static_cast<int>(Result.Entries.size()), Result.Rounds,
                            static_cast<int>(Result.Seconds + 0.5), FileName.c_str());
  const std::string First = FirstPlaceText(Result.Entries);
  if (!First.empty()) Text += "\n" + First;
  const std::string Clock = RankClockSentence(Result);
  if (!Clock.empty()) Text += "\n" + Clock;
  Text += "\n" + RankFiguresSentence();
  return Text;
}

QToolButton *AddRankButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form, TRankingShown Shown,
                           const TRankSettings *Settings) {
  QToolButton *Button =
      NewPictureButton(Panel, QStringLiteral("RankSpeedButton"), RankPicture(), QStringLiteral("Rank"), RankButtonLeft,
                       RankButtonTop);
  // Settings is copied now because the click comes after the caller's object may be gone. Null
  // stays empty, and each click then takes its settings from the form's options as they are at
  // that moment.
  const std::optional<TRankSettings> Given = Settings != nullptr ? std::optional<TRankSettings>(*Settings) : std::nullopt;
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, &Runner, &Form, Shown, Given] {
    std::string Done;
    std::vector<std::string> Lines;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Runner.Run([&] {
      const TRankingResult Result = RankIntoFile(Form, nullptr, Given ? *Given : RankSettingsFor(Form.Options));
      Lines = RankingLines(Result.Entries);
      Done = RankDoneText(Result, RankingFileName(Form));
    });
    // The wait cursor must go before the callback and the box, and also when the run failed.
    QApplication::restoreOverrideCursor();
    if (Done.empty()) return;  // the error handler has spoken
    // The callback is optional: an empty one is skipped and the box still shows.
    if (Shown) Shown(Lines);
    auto *Box = new QMessageBox(QMessageBox::Information, QStringLiteral("Rank"), QString::fromUtf8(Done.c_str()),
                                QMessageBox::Ok, Button->window());
    Box->setObjectName(QStringLiteral("RankDoneBox"));
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setModal(false);
    Box->show();
  });
  return Button;
}
