#pragma once
// The standings window: the table of one target from a standings store
// (a box chooses the target) with where each routine wins over length
// when the target has profile blocks, the heat map of every target x
// candidate,
// and an Import... button that imports results files into the store. The
// window reads a SQLite store again when its files change, so it follows
// the imports of another process; the figures are computed by
// runs/standings/rules/ (ComputeStandings), the window only draws them.
//
//   auto *Window = new TStandingsWindow(Parent, DefaultStoreUrl());
//   Window->show();

#include <QWidget>
#include <string>
#include <vector>

#include "runs/standings/rules/StandingsRules.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class TStandingsWindow : public QWidget {
 public:
  TStandingsWindow(QWidget *Parent, const std::string &StoreUrl);

  // Reads the store again and redraws.
  void Reload();
  // Reloads when the store's files changed since the last reading (the
  // window's timer calls it every two seconds).
  void ReloadIfChanged();
  // Imports the files into the store, then reloads; the summary and any
  // refusal go to the status line.
  void ImportFiles(const std::vector<std::string> &Files);
  // Shows the target (when the store holds it).
  void ChooseTarget(const std::string &Target);

  const TStandings &Standings() const { return Shown; }
  std::string ChosenTarget() const;
  QTableWidget *Table() const { return TargetTable; }
  QTableWidget *HeatMap() const { return Heat; }
  QLabel *Status() const { return StatusLine; }
  QLabel *ProfileWins() const { return Wins; }

 private:
  void ShowTarget();
  void ShowHeatMap();
  std::string ChangeToken() const;

  std::string StoreUrl;
  TStandings Shown;
  std::string LastToken;
  QComboBox *TargetBox = nullptr;
  QPushButton *ImportButton = nullptr;
  QTableWidget *TargetTable = nullptr;
  QTableWidget *Heat = nullptr;
  QLabel *Wins = nullptr;
  QLabel *StatusLine = nullptr;
  QTimer *Watch = nullptr;
};
