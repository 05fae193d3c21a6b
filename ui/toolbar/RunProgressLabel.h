#pragma once
// The progress of a run over all entries (Validate All, Benchmark All),
// shown on the toolbar panel while the run is under way, over the quiet
// status sentence: "validation 14/64: StrComp_Vol_IA32_8_b Passed (0:12
// elapsed, 0:41 left)". Hidden when no run is under way.
//
//   ProgressLabel = new TRunProgressLabel(Panel1);   // once, with the panel
//   ProgressLabel->Sync();                           // with every window sync

#include <QLabel>
#include <cstdint>

class TRunProgressLabel : public QLabel {
 public:
  explicit TRunProgressLabel(QWidget *Panel);
  // Shows the progress text when it changed.
  void Sync();

 private:
  std::uint64_t Synced = ~std::uint64_t(0);
};
