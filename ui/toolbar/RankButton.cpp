#include "ui/toolbar/RankButton.h"

#include <QApplication>
#include <QMessageBox>
#include <QToolButton>

#include "base/text/Format.h"
#include "app/rank/FormRanking.h"
#include "runs/files/RankingBlock.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

std::string RankDoneText(const TRankingResult &Result, const std::string &FileName) {
  std::string Text = Format("Ranking of %d entries in %d rounds (%d s) appended to %s.",
                            static_cast<int>(Result.Entries.size()), Result.Rounds,
                            static_cast<int>(Result.Seconds + 0.5), FileName.c_str());
  const std::vector<const TRankedEntry *> Order = RankingOrder(Result.Entries);
  if (!Order.empty() && !Order.front()->Failed) {
    const TRankedEntry &Fastest = *Order.front();
    Text += "\nFastest: " + Fastest.Name + " " + RankingTotalText(Fastest) + " " + RankingIntervalText(Fastest);
  }
  const std::string Clock = RankClockSentence(Result);
  if (!Clock.empty()) Text += "\n" + Clock;
  return Text;
}

QToolButton *AddRankButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form, const TRankSettings &Settings) {
  QToolButton *Button =
      NewPictureButton(Panel, QStringLiteral("RankSpeedButton"), RankPicture(), QStringLiteral("Rank"), RankButtonLeft,
                       RankButtonTop);
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, &Runner, &Form, Settings] {
    std::string Done;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Runner.Run([&] { Done = RankDoneText(RankIntoFile(Form, nullptr, Settings), RankingFileName(Form)); });
    QApplication::restoreOverrideCursor();
    if (Done.empty()) return;  // the error handler has spoken
    auto *Box = new QMessageBox(QMessageBox::Information, QStringLiteral("Rank"), QString::fromUtf8(Done.c_str()),
                                QMessageBox::Ok, Button->window());
    Box->setObjectName(QStringLiteral("RankDoneBox"));
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setModal(false);
    Box->show();
  });
  return Button;
}
