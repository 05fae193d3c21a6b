/*
 * Copies the progress channel's text into a label on the toolbar, working only when the channel's
 * revision differs from the one seen at the last Sync.
 */
#include "ui/toolbar/RunProgressLabel.h"

#include "harness/context/RunProgress.h"
#include "ui/toolbar/QuietStatusLabel.h"

TRunProgressLabel::TRunProgressLabel(QWidget *Panel) : QLabel(Panel) {
  setObjectName(QStringLiteral("RunProgressLabel"));
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // In the place of the quiet status sentence, covering it while shown.
  setAutoFillBackground(true);
  setGeometry(TQuietStatusLabel::Left, 8, Panel->width() - TQuietStatusLabel::Left - 8, 22);
  hide();
}

void TRunProgressLabel::Sync(const TRunProgress &Progress) {
  if (Progress.Revision() == Synced) return;
  Synced = Progress.Revision();
  const std::string &Text = Progress.Text();
  setText(QString::fromLatin1(Text.data(), static_cast<int>(Text.size())));
  setToolTip(text());
  // The panel may have changed width since the last text, so the label is fitted again; 8 pixels
  // stay free at its right end.
  if (QWidget *Panel = parentWidget()) resize(Panel->width() - TQuietStatusLabel::Left - 8, height());
  setVisible(!Text.empty());
  if (!Text.empty()) raise();
}
