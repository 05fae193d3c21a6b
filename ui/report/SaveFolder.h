#pragma once
// Where a save dialog opens. The report's Save opens in the program's own
// folder; once the program is installed (/usr/bin) that folder is not the
// user's, even for the superuser, who may write there, and the dialog opens
// in the user's documents folder instead (XDG_DOCUMENTS_DIR, else the home
// folder). The chart's Save opens in the same place.
//
//   RunSaveDialog(this, Filter, SaveFolderFor(InitialDir), FileName, Chosen);

#include <string>

// Folder itself when the user may create files in it and it is no folder of
// the system or of installed programs (/usr, /opt, /etc, ... and the root
// folder), otherwise the documents folder, or the home folder when that does
// not exist.
std::string SaveFolderFor(const std::string &Folder);
