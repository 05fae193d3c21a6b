#include "ui/report/SaveFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

// The folders of the operating system and of installed programs: never the
// user's to save into, even when the user is the superuser and may write
// there.
bool IsSystemFolder(const std::string &Folder) {
  static const char *const SystemRoots[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/opt",
                                            "/etc", "/var", "/boot", "/proc", "/sys", "/dev", "/run", "/srv"};
  std::error_code Error;
  const std::filesystem::path Path = std::filesystem::weakly_canonical(Folder, Error);
  if (Error) return false;
  if (Path == Path.root_path()) return true;
  const std::filesystem::path Top = Path.root_path() / *std::next(Path.begin());
  for (const char *Root : SystemRoots)
    if (Top == Root) return true;
  return false;
}

}  // namespace

std::string SaveFolderFor(const std::string &Folder) {
  if (!Folder.empty() && access(Folder.c_str(), W_OK | X_OK) == 0 && !IsSystemFolder(Folder)) return Folder;
  const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString Chosen = !Documents.isEmpty() && QDir(Documents).exists() ? Documents : QDir::homePath();
  return QFile::encodeName(Chosen).toStdString();
}
