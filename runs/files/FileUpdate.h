#pragma once
// Whole-file writes that neither lose nor mangle the user's file.
//
//   UpdateFileContent(Name, [&](const std::string &Old) { return Old + Block; });
//   StreamFileUpdate(Name, [&](const TReadOld &Read, const TWriteNew &Write) { ... }, Limit);
//
// One update is one critical section across processes: the file is locked
// (flock) before it is read and stays locked until the new content is in
// place, so two programs appending to one file both land. The new content
// goes to a temporary file ".<name>.XXXXXX" beside the file and is renamed
// over it, so a crash leaves either the old or the new file, never a part.
//
// The file stays the user's: a symbolic link is followed (the target gets
// the content, the link stays), the mode is kept, and owner and group where
// the process may set them. A file the process may not write (no write
// permission, or a mode without any write bit, which holds even for root)
// raises an error and nothing is written. A write error, or SIGINT, SIGTERM
// or SIGHUP before the rename, leaves the old file byte-identical and no
// temporary file; the signal then takes its course.
//
// A killed update leaves its temporary file behind. The next update of the
// file removes such leftovers: files named ".<name>.XXXXXX" that no running
// update holds locked (each keeps a lock on its temporary file while it
// exists), and nothing else; also those of the results files in the same
// folder (runs/files/OutputPath.h) that have not changed for 10 seconds.
//
// Caller's obligations: compute everything slow before the call; the
// function given runs with the file locked and must only build the content.
// Errors are std::runtime_error with the file name and the system's reason.

#include <cstddef>
#include <functional>
#include <string>

// How long an update waits for another process's lock before it fails.
constexpr unsigned DefaultLockWaitMs = 60000;

// Replaces the file's content by what NewContent makes of the old content
// (empty for a file that does not exist yet, which is then created).
void UpdateFileContent(const std::string &FileName,
                       const std::function<std::string(const std::string &OldContent)> &NewContent,
                       unsigned LockWaitMs = DefaultLockWaitMs);

// Reads the old content: fills Buffer with up to Size bytes, returns how
// many; 0 at its end.
using TReadOld = std::function<size_t(char *Buffer, size_t Size)>;
// Appends bytes to the new content.
using TWriteNew = std::function<void(const char *Data, size_t Size)>;
using TContentMaker = std::function<void(const TReadOld &ReadOld, const TWriteNew &WriteNew)>;

// The same update with the old content read and the new one written piece
// by piece, so that memory does not grow with the file. A file larger than
// LargestOld bytes (none for a negative LargestOld) is not read: the error
// names the file and the limit, and the file is unchanged.
void StreamFileUpdate(const std::string &FileName, const TContentMaker &Make, long long LargestOld,
                      unsigned LockWaitMs = DefaultLockWaitMs);

// Raises "Cannot read file "<name>". It is larger than <n> MiB, the largest
// this program reads" (Largest a whole number of MiB).
[[noreturn]] void RaiseTooLarge(const std::string &FileName, long long Largest);

// Writes the whole file with Bytes, with the same guarantees.
void ReplaceFileContent(const std::string &FileName, const std::string &Bytes);
