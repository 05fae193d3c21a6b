#pragma once
// Where a save dialog opens. The report's Save opens in the program's own
// folder; once the program is installed (/usr/bin) that folder is not the
// user's to write, and the dialog opens in the user's documents folder
// instead (XDG_DOCUMENTS_DIR, else the home folder). The chart's Save opens
// in the same place.
//
//   RunSaveDialog(this, Filter, SaveFolderFor(InitialDir), FileName, Chosen);

#include <string>

// Folder itself when the user may create files in it, otherwise the
// documents folder, or the home folder when that does not exist.
std::string SaveFolderFor(const std::string &Folder);
