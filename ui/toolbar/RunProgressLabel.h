#pragma once
// The progress of a long run (Validate All, Benchmark All, Bench Test,
// Spread Test, Rank, a deep validation), shown on the toolbar panel while
// the run is under way, over the quiet status sentence: "validation 14/64:
// StrComp_Vol_IA32_8_b Passed (0:12 elapsed, 0:41 left)"; after a stopped
// run, how far it came. Hidden when the channel has nothing to say.
//
//   ProgressLabel = new TRunProgressLabel(Panel1);     // once, with the panel
//   ProgressLabel->Sync(Form.Context.Progress);        // with every window sync

#include <QLabel>
#include <cstdint>

class TRunProgress;

class TRunProgressLabel : public QLabel {
 public:
  explicit TRunProgressLabel(QWidget *Panel);
  // Shows the channel's text when it changed.
  void Sync(const TRunProgress &Progress);

 private:
  std::uint64_t Synced = ~std::uint64_t(0);
};
