#include "ui/toolbar/RankButton.h"

#include <QApplication>
#include <QMessageBox>
#include <QToolButton>

#include "base/text/Format.h"
#include "app/rank/FormRanking.h"
#include "runs/files/RankingBlock.h"
#include "ui/toolbar/ButtonPictures.h"

std::string RankDoneText(const TRankingResult &Result, const std::string &FileName) {
  std::string Text = Format("Ranking of %d entries in %d rounds (%d s) appended to %s.",
                            static_cast<int>(Result.Entries.size()), Result.Rounds,
                            static_cast<int>(Result.Seconds + 0.5), FileName.c_str());
  const std::vector<std::string> Lines = RankingLines(Result.Entries);
  if (!Lines.empty() && !Result.Entries.empty() && !Result.Entries.front().Failed) {
    // Name, total and interval of the first line.
    std::string Name, Total, Interval;
    int Field = 0;
    std::string Current;
    for (const char C : Lines.front() + '\t') {
      if (C != '\t') {
        Current += C;
        continue;
      }
      if (Field == 0) Name = Current;
      if (Field == 5) Total = Current;
      if (Field == 6) Interval = Current;
      ++Field;
      Current.clear();
    }
    Text += "\nFastest: " + Name + " " + Total + " " + Interval;
  }
  const std::string Clock = RankClockSentence(Result);
  if (!Clock.empty()) Text += "\n" + Clock;
  return Text;
}

QToolButton *AddRankButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form, const TRankSettings &Settings) {
  auto *Button = new QToolButton(Panel);
  Button->setObjectName(QStringLiteral("RankSpeedButton"));
  Button->setIcon(RankPicture());
  Button->setAutoRaise(true);
  // Like the other picture buttons: no stop of the Tab key.
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setGeometry(RankButtonLeft, RankButtonTop, 23, 22);
  Button->setToolTip(QStringLiteral("Rank"));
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
