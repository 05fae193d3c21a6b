/*
 * Picks a folder for saving by testing access, with two fallbacks.
 */
#include "ui/report/SaveFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::string SaveFolderFor(const std::string &Folder) {
  // Creating a file needs both write and search permission on the folder.
  if (!Folder.empty() && access(Folder.c_str(), W_OK | X_OK) == 0) return Folder;
  const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString Chosen = !Documents.isEmpty() && QDir(Documents).exists() ? Documents : QDir::homePath();
  return QFile::encodeName(Chosen).toStdString();
}
