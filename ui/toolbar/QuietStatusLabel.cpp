#include "ui/toolbar/QuietStatusLabel.h"

#include "harness/measure/QuietStatus.h"

TQuietStatusLabel::TQuietStatusLabel(QWidget *Panel) : QLabel(Panel) {
  setObjectName(QStringLiteral("QuietStatusLabel"));
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The height and top of the picture buttons, to the panel's right edge.
  setGeometry(Left, 8, Panel->width() - Left - 8, 22);
  Sync();
}

void TQuietStatusLabel::Sync() {
  if (QuietStatus().Revision() == Synced) return;
  Synced = QuietStatus().Revision();
  // The whole sentence in the tooltip; on the panel cut to its width.
  const QString Sentence = QString::fromStdString(QuietStatus().Text());
  setToolTip(Sentence);
  setText(fontMetrics().elidedText(Sentence, Qt::ElideRight, contentsRect().width()));
}
