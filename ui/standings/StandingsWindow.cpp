/*
 * Shows the standings computed from a store as a table for one target, a text on its profile and a
 * heat map over all targets. Reload reads the store into Shown, refills the target box and redraws
 * everything; ShowTarget and ShowHeatMap draw from Shown alone, so choosing another target does
 * not touch the store. Reload runs at construction, after an import, and from a timer when the
 * store's files have changed.
 */
#include "ui/standings/StandingsWindow.h"

#include <sys/stat.h>

#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "base/text/Format.h"
#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/store/StandingsStore.h"

namespace {

// Takes the text as UTF-8, so literals with bytes outside ASCII must be written in that encoding.
QString Text(const std::string &Value) { return QString::fromUtf8(Value.c_str()); }

// The flags leave out ItemIsEditable, which makes the cell read-only. The caller gets a new item
// without an owner and must hand it to a table, which then deletes it.
QTableWidgetItem *Cell(const std::string &Value, bool Right = false) {
  auto *Item = new QTableWidgetItem(Text(Value));
  Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (Right) Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return Item;
}

}  // namespace

TStandingsWindow::TStandingsWindow(QWidget *Parent, const std::string &StoreUrl)
    : QWidget(Parent, Qt::Window), StoreUrl(StoreUrl) {
  setObjectName(QStringLiteral("StandingsWindow"));
  setWindowTitle(QStringLiteral("Standings"));
  resize(900, 640);

  TargetBox = new QComboBox(this);
  TargetBox->setObjectName(QStringLiteral("TargetBox"));
  TargetBox->setMinimumContentsLength(28);
  ImportButton = new QPushButton(QStringLiteral("Import..."), this);
  ImportButton->setObjectName(QStringLiteral("ImportButton"));
  auto *Top = new QHBoxLayout;
  Top->addWidget(new QLabel(QStringLiteral("Target:"), this));
  Top->addWidget(TargetBox, 1);
  Top->addWidget(ImportButton);

  TargetTable = new QTableWidget(this);
  TargetTable->setObjectName(QStringLiteral("StandingsTable"));
  TargetTable->setColumnCount(8);
  TargetTable->setHorizontalHeaderLabels({QStringLiteral("place"), QStringLiteral("candidate"), QStringLiteral("copy"),
                                          QStringLiteral("ratio"), QStringLiteral("interval"), QStringLiteral("machines"),
                                          QStringLiteral("runs"), QStringLiteral("note")});
  TargetTable->verticalHeader()->hide();
  TargetTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  TargetTable->horizontalHeader()->setStretchLastSection(true);
  Heat = new QTableWidget(this);
  Heat->setObjectName(QStringLiteral("HeatMap"));
  Heat->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  // Where each wins over length, for a target with profile blocks.
  Wins = new QLabel(this);
  Wins->setObjectName(QStringLiteral("ProfileWins"));
  Wins->setWordWrap(true);
  Wins->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Stays hidden until ShowTarget has profile lines to put into it.
  Wins->hide();
  StatusLine = new QLabel(this);
  StatusLine->setObjectName(QStringLiteral("StandingsStatus"));
  StatusLine->setWordWrap(true);

  auto *Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(TargetTable, 4);
  Layout->addWidget(Wins);
  Layout->addWidget(new QLabel(QStringLiteral("Heat map: each candidate's ratio to the target's best"), this));
  Layout->addWidget(Heat, 1);
  Layout->addWidget(StatusLine);

  // Fires for a choice by the user and for ChooseTarget alike; Reload blocks it while it refills
  // the box.
  QObject::connect(TargetBox, &QComboBox::currentIndexChanged, this, [this] { ShowTarget(); });
  QObject::connect(ImportButton, &QPushButton::clicked, this, [this] {
    const QStringList Chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Import results files"), QString(),
                                                             QStringLiteral("Results files (*.txt);;All files (*)"));
    std::vector<std::string> Files;
    for (const QString &File : Chosen) Files.push_back(File.toStdString());
    // A cancelled dialog returns no files, and then neither the store nor the status line is
    // touched.
    if (!Files.empty()) ImportFiles(Files);
  });
  Watch = new QTimer(this);
  QObject::connect(Watch, &QTimer::timeout, this, [this] { ReloadIfChanged(); });
  Watch->start(2000);
  // Comes last because Reload uses the box, both tables and both labels; it also fills the window
  // without waiting for the first tick.
  Reload();
}

// Joins size and modification time of both files, as in "4096:12.500;". A missing file adds
// nothing, so a log that appears or disappears changes the token as well. Tokens are only compared
// for equality.
std::string TStandingsWindow::ChangeToken() const {
  // A SQLite store changes its file or its write-ahead log.
  std::string Token;
  for (const std::string &File : {StoreUrl, StoreUrl + "-wal"}) {
    struct stat Info {};
    if (stat(File.c_str(), &Info) == 0)
      Token += std::to_string(Info.st_size) + ":" + std::to_string(Info.st_mtim.tv_sec) + "." +
               std::to_string(Info.st_mtim.tv_nsec) + ";";
  }
  return Token;
}

void TStandingsWindow::ReloadIfChanged() {
  // A server has no file to watch, and reading it all every tick costs too
  // much: Import... and reopening read it again.
  if (!IsPostgresUrl(StoreUrl) && ChangeToken() != LastToken) Reload();
}

void TStandingsWindow::Reload() {
  // Taken before the store is read: a write that arrives during the read gives a different token
  // at the next tick and causes another reload. Taken afterwards, it would hide that write. As it
  // is set even when reading fails, a broken store is tried again only once its files change, or
  // after an import.
  LastToken = ChangeToken();
  // Must be remembered here, since clearing the box below loses the choice.
  const std::string Chosen = ChosenTarget();
  try {
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(StoreUrl, TStoreAccess::Read);
    Shown = ComputeStandings(Store->LoadBlocks(""));
    StatusLine->setText(Shown.Targets.empty() && Shown.Profiles.empty() ? Text("The store " + Store->Name() + " holds no run yet: Import... results files.")
                                              : Text("Store: " + Store->Name()));
  } catch (const std::exception &Error) {
    // Empties the standings, so that old figures do not stay on screen beside the error message.
    Shown = TStandings();
    StatusLine->setText(Text(Error.what()));
  }
  // Clearing, adding and selecting would each signal an index change and redraw the table from a
  // half-filled box. The blocker lasts to the end of the method, hence the direct call of
  // ShowTarget.
  const QSignalBlocker Quiet(TargetBox);
  TargetBox->clear();
  // Targets with a ranking or Benchmark All run, and those with a profile only.
  std::set<std::string> Names;
  // The set puts a target that occurs in both lists into the box once, and sorts the names.
  for (const TTargetStandings &T : Shown.Targets) Names.insert(T.Target);
  for (const TTargetProfile &P : Shown.Profiles) Names.insert(P.Target);
  for (const std::string &Name : Names) TargetBox->addItem(Text(Name));
  const int Index = TargetBox->findText(Text(Chosen));
  // Falls back to the first target when the former choice is gone; an empty box keeps no
  // selection, and ChosenTarget then returns an empty string.
  TargetBox->setCurrentIndex(Index >= 0 ? Index : 0);
  ShowTarget();
  ShowHeatMap();
}

std::string TStandingsWindow::ChosenTarget() const { return TargetBox->currentText().toStdString(); }

// An unknown target leaves the choice as it is. A new one reaches ShowTarget through the box's
// signal; choosing the current one again signals nothing, and nothing needs redrawing.
void TStandingsWindow::ChooseTarget(const std::string &Target) {
  const int Index = TargetBox->findText(Text(Target));
  if (Index >= 0) TargetBox->setCurrentIndex(Index);
}

void TStandingsWindow::ShowTarget() {
  // Dropping all rows deletes their items too; a target that has only a profile therefore shows an
  // empty table.
  TargetTable->setRowCount(0);
  const std::string Chosen = ChosenTarget();
  for (const TTargetStandings &T : Shown.Targets) {
    if (T.Target != Chosen) continue;
    TargetTable->setRowCount(static_cast<int>(T.Rows.size()));
    for (int R = 0; R < static_cast<int>(T.Rows.size()); ++R) {
      const TCandidateStanding &Row = T.Rows[static_cast<size_t>(R)];
      // A candidate without any measurement gets the general note, even if it is marked too. For
      // the others the note names the first entry of FailedIn, which must not be empty when Marked
      // is set.
      const std::string Note = !Row.Measured ? "failed in every run"
                               : Row.Marked  ? "failed " + Row.FailedIn.front()
                                             : "";
      TargetTable->setItem(R, 0, Cell(PlaceText(Row)));
      TargetTable->setItem(R, 1, Cell(Row.Candidate));
      // A zero character means no copy and is shown as a dash.
      TargetTable->setItem(R, 2, Cell(Row.BestCopy ? std::string(1, Row.BestCopy) : "-"));
      TargetTable->setItem(R, 3, Cell(Row.Measured ? Format("%.3f", Row.Ratio) : "-", true));
      TargetTable->setItem(R, 4, Cell(Row.Measured ? Format("\xC2\xB1%.1f%%", Row.IntervalPercent) : "-", true));
      TargetTable->setItem(R, 5, Cell(std::to_string(Row.Machines), true));
      TargetTable->setItem(R, 6, Cell(std::to_string(Row.Runs), true));
      TargetTable->setItem(R, 7, Cell(Note));
      // Runs after all eight cells are set, because item() returns null for a cell without an
      // item.
      if (Row.Marked || !Row.Measured)
        for (int C = 0; C < 8; ++C) TargetTable->item(R, C)->setForeground(QColor(170, 0, 0));
    }
  }
  TargetTable->resizeColumnsToContents();
  std::string Lines;
  for (const TTargetProfile &P : Shown.Profiles) {
    if (P.Target != Chosen) continue;
    Lines = Format("Where each wins over length (%d profile run%s on %d machine%s):", P.Runs, P.Runs == 1 ? "" : "s",
                   P.Machines, P.Machines == 1 ? "" : "s");
    for (const TProfilePanelWins &Panel : P.Panels) Lines += "\n" + PanelName(Panel) + ":  " + WinRangesText(Panel.Ranges);
    for (const std::string &Left : P.LeftOut) Lines += "\nleft out: " + Left;
  }
  Wins->setText(Text(Lines));
  // With no profile for the target the label is hidden, and the layout gives its space to the
  // tables.
  Wins->setVisible(!Lines.empty());
}

void TStandingsWindow::ShowHeatMap() {
  // Candidates across in the order of the blended choice, then the others by name.
  std::vector<std::string> Columns;
  // Columns keeps full candidate names, each once; the cells below are looked up by them, and only
  // the headings are shortened.
  for (const TBlendedChoice &B : Shown.Blended) Columns.push_back(B.Candidate);
  for (const TTargetStandings &T : Shown.Targets)
    for (const TCandidateStanding &R : T.Rows)
      if (std::find(Columns.begin(), Columns.end(), R.Candidate) == Columns.end()) Columns.push_back(R.Candidate);
  // Clearing removes the old items and headings but not the rows and columns, so both counts are
  // set anew.
  Heat->clear();
  Heat->setRowCount(static_cast<int>(Shown.Targets.size()));
  Heat->setColumnCount(static_cast<int>(Columns.size()));
  QStringList Across, Down;
  // The prefix is cut only where the name starts with it, and 8 is its length.
  for (const std::string &C : Columns) Across << Text(C.rfind("StrComp_", 0) == 0 ? C.substr(8) : C);
  for (const TTargetStandings &T : Shown.Targets) Down << Text(T.Target);
  Heat->setHorizontalHeaderLabels(Across);
  Heat->setVerticalHeaderLabels(Down);
  for (int R = 0; R < static_cast<int>(Shown.Targets.size()); ++R) {
    const TTargetStandings &T = Shown.Targets[static_cast<size_t>(R)];
    for (int C = 0; C < static_cast<int>(Columns.size()); ++C) {
      const auto Row = std::find_if(T.Rows.begin(), T.Rows.end(), [&](const TCandidateStanding &S) {
        return S.Candidate == Columns[static_cast<size_t>(C)];
      });
      // A candidate that is missing for this target or was never measured gets a dash without a
      // colour, as there is no ratio to colour by.
      if (Row == T.Rows.end() || !Row->Measured) {
        Heat->setItem(R, C, Cell("-"));
        continue;
      }
      // A marked candidate keeps its ratio and gets a cross behind it, as in "1.25 ×".
      QTableWidgetItem *Item = Cell(Format("%.2f", Row->Ratio) + (Row->Marked ? " \xC3\x97" : ""), true);
      Item->setBackground(QColor(QString::fromLatin1(HeatColour(Row->Ratio).c_str())));
      Item->setToolTip(Text(Row->Candidate + " on " + T.Target));
      Heat->setItem(R, C, Item);
    }
  }
  Heat->resizeColumnsToContents();
}

void TStandingsWindow::ImportFiles(const std::vector<std::string> &Files) {
  std::string Refused;
  std::string Summary;
  try {
    // Open for writing only within this block; it is released before Reload opens the store again
    // for reading.
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(StoreUrl, TStoreAccess::Write);
    // A refused file is reported through the callback and collected as a line of its own, whereas
    // an exception that gets out replaces the summary with its message. Refusals collected before
    // it are still shown.
    Summary = ImportSummaryText(
        ImportResults(*Store, Files, [&](const EResultsFileRefused &Why) { Refused += std::string("\nRefused ") + Why.what(); }));
  } catch (const std::exception &Error) {
    Summary = Error.what();
  }
  Reload();
  // Has to follow Reload, which writes its own text to the status line and would overwrite the
  // import's result.
  StatusLine->setText(Text("Import: " + Summary + Refused));
}
