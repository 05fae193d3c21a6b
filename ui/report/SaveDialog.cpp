/*
 * Translates a "description|pattern" filter into Qt's form, sets a save dialog up with it and runs
 * it. RunSaveDialog configures its own dialog, while ConfigureSaveDialog also serves callers that
 * need to keep the dialog and read more from it.
 */
#include "ui/report/SaveDialog.h"

#include <QDir>
#include <QFile>

QStringList QtNameFilters(const std::string &Filter) {
  const QStringList Parts = QString::fromLocal8Bit(Filter.c_str()).split(QLatin1Char('|'));
  QStringList Filters;
  // Takes the parts in pairs: "A|*.a|B|*.b" gives "A (*.a)" and "B (*.b)". A last part without a
  // partner is left out.
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2)
    Filters.append(Parts[I] + QStringLiteral(" (") + Parts[I + 1] + QLatin1Char(')'));
  return Filters;
}

void ConfigureSaveDialog(QFileDialog &Dialog, const std::string &Filter, const std::string &InitialDir,
                         const std::string &FileName) {
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // The description already names the pattern; show it alone.
  Dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  Dialog.setDefaultSuffix(QString());
  Dialog.setSizeGripEnabled(true);
  Dialog.setNameFilters(QtNameFilters(Filter));
  Dialog.setDirectory(QFile::decodeName(InitialDir.c_str()));
  // The name carries no folder of its own, so the directory is set first.
  Dialog.selectFile(QFile::decodeName(FileName.c_str()));
}

bool RunSaveDialog(QWidget *Parent, const std::string &Filter, const std::string &InitialDir,
                   const std::string &FileName, std::string &Chosen) {
  QFileDialog Dialog(Parent);
  ConfigureSaveDialog(Dialog, Filter, InitialDir, FileName);
  // On cancel Chosen keeps its former value.
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  Chosen = QFile::encodeName(Dialog.selectedFiles().first()).toStdString();
  return true;
}
