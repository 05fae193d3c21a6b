#pragma once
// The status sentence of the last Benchmark, Benchmark All, Spread Test or
// Bench Test, shown on the toolbar panel right of the picture buttons, in
// up to two lines (and whole in the tooltip).
//
//   StatusLabel = new TQuietStatusLabel(Panel1);   // once, with the panel
//   StatusLabel->Sync(Form.Context.Quiet);         // with every window sync

#include <QLabel>
#include <cstdint>

class TQuietStatus;

class TQuietStatusLabel : public QLabel {
 public:
  // Left edge on the panel, clear of the picture buttons before it.
  static constexpr int Left = 248;

  TQuietStatusLabel(QWidget *Panel, const TQuietStatus &Status);
  // Shows the status sentence when it changed.
  void Sync(const TQuietStatus &Status);

 private:
  std::uint64_t Synced = ~std::uint64_t(0);
};
