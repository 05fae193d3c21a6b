#include "ui/toolbar/QuietStatusLabel.h"

#include "harness/measure/QuietStatus.h"

TQuietStatusLabel::TQuietStatusLabel(QWidget *Panel, const TQuietStatus &Status) : QLabel(Panel) {
  setObjectName(QStringLiteral("QuietStatusLabel"));
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Two lines of a small font fit the panel's height: the sentence of a
  // Benchmark All is longer than the panel is wide.
  setWordWrap(true);
  QFont Small = font();
  Small.setPixelSize(11);
  setFont(Small);
  // Right of the picture buttons, to the panel's right edge, all its height
  // but the frame.
  setGeometry(Left, 2, Panel->width() - Left - 8, Panel->height() - 4);
  Sync(Status);
}

void TQuietStatusLabel::Sync(const TQuietStatus &Status) {
  if (Status.Revision() == Synced) return;
  Synced = Status.Revision();
  // The whole sentence also in the tooltip, in case it needs more than two lines.
  const QString Sentence = QString::fromStdString(Status.Text());
  setToolTip(Sentence);
  setText(Sentence);
}
