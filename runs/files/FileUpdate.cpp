#include "runs/files/FileUpdate.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "base/errors/FileErrors.h"
#include "platform/FileNames.h"
#include "runs/files/OutputPath.h"

namespace {

using TClock = std::chrono::steady_clock;

// SIGINT, SIGTERM and SIGHUP are only noted while an update is under way;
// the update looks at the note before each step that changes anything and
// gives up cleanly, and the signal is then raised again under the handling
// the program had before. A signal the program ignores stays ignored.
class TInterruptNote {
 public:
  TInterruptNote() {
    struct sigaction Note {};
    Note.sa_handler = NoteSignal;
    sigemptyset(&Note.sa_mask);
    for (int I = 0; I < Count; ++I) {
      Replaced[I] = false;
      if (sigaction(Signals[I], nullptr, &Old[I]) != 0 || Old[I].sa_handler == SIG_IGN) continue;
      Replaced[I] = sigaction(Signals[I], &Note, nullptr) == 0;
    }
  }
  ~TInterruptNote() { Deliver(); }
  TInterruptNote(const TInterruptNote &) = delete;
  TInterruptNote &operator=(const TInterruptNote &) = delete;

  static bool Noted() { return Signal != 0; }

  // Puts the old handling back and raises a noted signal under it.
  void Deliver() {
    for (int I = 0; I < Count; ++I)
      if (Replaced[I]) sigaction(Signals[I], &Old[I], nullptr);
    std::fill(Replaced, Replaced + Count, false);
    const int Noted = Signal;
    Signal = 0;
    if (Noted != 0) raise(Noted);
  }

 private:
  static constexpr int Count = 3;
  static constexpr int Signals[Count] = {SIGINT, SIGTERM, SIGHUP};
  static inline volatile sig_atomic_t Signal = 0;
  static void NoteSignal(int Number) { Signal = Number; }

  struct sigaction Old[Count];
  bool Replaced[Count];
};

void RaiseIfInterrupted(const std::string &FileName) {
  if (TInterruptNote::Noted()) RaiseFileError("Cannot write file", FileName, EINTR);
}

// The results file, open and locked; a file created for the lock is
// removed again when the update fails.
struct TLockedFile {
  int File = -1;
  std::string Path;  // where the name finally leads
  bool Created = false;
  bool Held = false;  // locked, and still the file the name leads to
  struct stat Status {};

  ~TLockedFile() { Close(); }
  void Close() {
    if (File >= 0) close(File);
    File = -1;
  }
};

[[noreturn]] void RaiseOpenError(const std::string &FileName, int Error) {
  const bool Refused = Error == EACCES || Error == EPERM || Error == EROFS || Error == ETXTBSY;
  RaiseFileError(Refused ? "Cannot write file" : "Cannot open file", FileName, Error);
}

void WaitForLock(int File, const std::string &FileName, TClock::time_point Deadline, unsigned LockWaitMs) {
  unsigned PauseMs = 1;
  while (flock(File, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) RaiseFileError("Cannot lock file", FileName, errno);
    RaiseIfInterrupted(FileName);
    if (TClock::now() >= Deadline) {
      char Reason[96];
      std::snprintf(Reason, sizeof Reason, "Another process has kept it locked for %g seconds",
                    LockWaitMs / 1000.0);
      RaiseFileError("Cannot lock file", FileName, Reason);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
    PauseMs = std::min(2 * PauseMs, 50u);
  }
}

bool SameFile(const struct stat &A, const struct stat &B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

// Opens the file the name leads to (creating it empty when there is none)
// and locks it. Another update may rename a new file over the name while
// this one waits: then the lock is on a file that is no longer the results
// file, and the new one is opened and locked instead.
void LockFile(const std::string &FileName, unsigned LockWaitMs, TLockedFile &Locked) {
  const TClock::time_point Deadline = TClock::now() + std::chrono::milliseconds(LockWaitMs);
  for (;;) {
    Locked.Path = FollowSymbolicLinks(FileName);
    Locked.Created = false;
    // Not blocking: a FIFO or device must not stop the program in open.
    Locked.File = open(Locked.Path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (Locked.File < 0 && errno == ENOENT) {
      Locked.File = open(Locked.Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Locked.File < 0 && errno == EEXIST) continue;
      if (Locked.File < 0) RaiseFileError("Cannot create file", FileName, errno);
      Locked.Created = true;
    }
    if (Locked.File < 0) RaiseOpenError(FileName, errno);
    if (fstat(Locked.File, &Locked.Status) != 0) RaiseFileError("Cannot open file", FileName, errno);
    if (!S_ISREG(Locked.Status.st_mode)) RaiseFileError("Cannot write file", FileName, "Not a regular file");

    WaitForLock(Locked.File, FileName, Deadline, LockWaitMs);
    struct stat Named {};
    if (stat(FileName.c_str(), &Named) == 0 && SameFile(Named, Locked.Status)) {
      Locked.Held = true;
      break;
    }
    Locked.Close();
    RaiseIfInterrupted(FileName);
    if (TClock::now() >= Deadline)
      RaiseFileError("Cannot lock file", FileName, "It kept being replaced by another process");
  }
  // The size as it is now that no other update can change it.
  if (fstat(Locked.File, &Locked.Status) != 0) RaiseFileError("Cannot open file", FileName, errno);
  // Root may write any file; a file whose mode grants nobody write access
  // is read-only for root too.
  if (!Locked.Created && (Locked.Status.st_mode & 0222) == 0) RaiseFileError("Cannot write file", FileName, EACCES);
}

// Hands out the old content in pieces of at most 64 KiB.
class TOldPieces {
 public:
  TOldPieces(const TLockedFile &Locked, const std::string &FileName) : Locked(Locked), FileName(FileName) {}
  size_t Next(char *Buffer, size_t Size) {
    for (;;) {
      const ssize_t Read = pread(Locked.File, Buffer, Size, Offset);
      if (Read >= 0) {
        Offset += Read;
        return static_cast<size_t>(Read);
      }
      if (errno != EINTR) RaiseFileError("Cannot read file", FileName, errno);
    }
  }

 private:
  const TLockedFile &Locked;
  const std::string &FileName;
  off_t Offset = 0;
};

// Writes in pieces, so that a noted signal stops a long write soon.
bool WriteAll(int File, const char *Bytes, size_t Size) {
  constexpr size_t Piece = 1 << 20;
  size_t Done = 0;
  while (Done < Size) {
    if (TInterruptNote::Noted()) {
      errno = EINTR;
      return false;
    }
    const ssize_t Written = write(File, Bytes + Done, std::min(Piece, Size - Done));
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Done += static_cast<size_t>(Written);
  }
  return true;
}

// Owner and group of the old file where the process may set them (root
// may; an ordinary user may set a group of their own); otherwise the new
// file belongs to the process, as a copy would.
void KeepOwner(int File, const struct stat &Old) {
  if (fchown(File, Old.st_uid, Old.st_gid) == 0) return;
  if (fchown(File, static_cast<uid_t>(-1), Old.st_gid) != 0) {
  }
}

// The rename is on disk once the folder is.
void SyncFolder(const std::string &Folder) {
  const int Dir = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Dir < 0) return;
  fsync(Dir);
  close(Dir);
}

// The file a temporary file ".<name>.XXXXXX" is made for, as mkostemp
// names them (six letters or digits); empty for any other name.
std::string TemporaryFileFor(const std::string &Candidate) {
  const size_t Size = Candidate.size();
  if (Size < 9 || Candidate[0] != '.' || Candidate[Size - 7] != '.') return "";
  for (size_t I = Size - 6; I < Size; ++I)
    if (!std::isalnum(static_cast<unsigned char>(Candidate[I]))) return "";
  return Candidate.substr(1, Size - 8);
}

// A temporary file of another results file may be one a live update has
// only just made and not yet locked: it counts only when it has not
// changed for this long.
constexpr time_t SettledSeconds = 10;

// Removes the temporary files of earlier updates that were killed before
// their rename: those of this file, and those of the results files beside
// it. A live update holds a lock on its temporary file for as long as it
// exists, so a file that can be locked belongs to no running update; and
// this runs under the file's own lock, which every update of it holds while
// its temporary file exists. Nothing else is touched.
void RemoveLeftovers(const std::string &Path) {
  const std::string Folder = FolderOf(Path), Name = BaseNameOf(Path);
  DIR *Listing = opendir(Folder.c_str());
  if (Listing == nullptr) return;
  const time_t Now = time(nullptr);
  while (const dirent *Entry = readdir(Listing)) {
    const std::string For = TemporaryFileFor(Entry->d_name);
    const bool Own = !For.empty() && For == Name;
    if (!Own && !IsResultsFileName(For)) continue;
    const std::string Leftover = Folder + "/" + Entry->d_name;
    int File = open(Leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (File < 0) File = open(Leftover.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (File < 0) continue;
    struct stat Opened {}, Named {};
    if (fstat(File, &Opened) == 0 && S_ISREG(Opened.st_mode) && (Own || Now - Opened.st_mtime >= SettledSeconds) &&
        flock(File, LOCK_EX | LOCK_NB) == 0 && lstat(Leftover.c_str(), &Named) == 0 && SameFile(Opened, Named))
      unlink(Leftover.c_str());
    close(File);
  }
  closedir(Listing);
}

// The new content's file beside the target, locked while it exists, with
// the old file's owner and mode. Written through a buffer, so that many
// small pieces make few writes.
class TTemporaryFile {
 public:
  TTemporaryFile(const TLockedFile &Locked, const std::string &FileName)
      : Name(FolderOf(Locked.Path) + "/." + BaseNameOf(Locked.Path) + ".XXXXXX"), FileName(FileName) {
    File = mkostemp(Name.data(), O_CLOEXEC);
    if (File < 0) RaiseFileError("Cannot create file", FileName, errno);
    int Error = 0;
    if (flock(File, LOCK_EX | LOCK_NB) != 0) Error = errno;
    KeepOwner(File, Locked.Status);
    // After the owner: a change of owner clears the set-user-ID bits.
    if (Error == 0 && fchmod(File, Locked.Status.st_mode & 07777) != 0) Error = errno;
    if (Error != 0) Fail(Error);
  }
  ~TTemporaryFile() {
    if (File < 0) return;
    unlink(Name.c_str());
    close(File);
  }
  TTemporaryFile(const TTemporaryFile &) = delete;
  TTemporaryFile &operator=(const TTemporaryFile &) = delete;

  void Write(const char *Data, size_t Size) {
    if (Buffered.size() + Size > BufferSize) Flush();
    if (Size >= BufferSize) {
      if (!WriteAll(File, Data, Size)) Fail(errno);
      return;
    }
    Buffered.append(Data, Size);
  }

  // Puts the content in place of the target.
  void Commit(const std::string &Target) {
    Flush();
    if (fsync(File) != 0) Fail(errno);
    // A signal noted after this test finds the new file in place.
    if (TInterruptNote::Noted()) Fail(EINTR);
    if (rename(Name.c_str(), Target.c_str()) != 0) Fail(errno);
    close(File);
    File = -1;
    SyncFolder(FolderOf(Target));
  }

 private:
  static constexpr size_t BufferSize = 1 << 20;
  void Flush() {
    if (!WriteAll(File, Buffered.data(), Buffered.size())) Fail(errno);
    Buffered.clear();
  }
  [[noreturn]] void Fail(int Error) {
    unlink(Name.c_str());
    close(File);
    File = -1;
    RaiseFileError("Cannot write file", FileName, Error);
  }

  std::string Name;
  const std::string &FileName;
  int File = -1;
  std::string Buffered;
};

void Update(const std::string &FileName, const TContentMaker &Make, unsigned LockWaitMs, bool ReadOld,
            long long LargestOld) {
  TInterruptNote Interrupts;
  TLockedFile Locked;
  try {
    LockFile(FileName, LockWaitMs, Locked);
    if (ReadOld && LargestOld >= 0 && Locked.Status.st_size > LargestOld) RaiseTooLarge(FileName, LargestOld);
    RemoveLeftovers(Locked.Path);
    TTemporaryFile Temporary(Locked, FileName);
    TOldPieces Old(Locked, FileName);
    Make([&](char *Buffer, size_t Size) { return ReadOld ? Old.Next(Buffer, Size) : 0; },
         [&](const char *Data, size_t Size) { Temporary.Write(Data, Size); });
    Temporary.Commit(Locked.Path);
  } catch (...) {
    // Nothing of this update stays: the empty file made for the lock goes
    // too, before the lock is given up.
    if (Locked.Created && Locked.Held) unlink(Locked.Path.c_str());
    Locked.Close();
    Interrupts.Deliver();
    throw;
  }
}

}  // namespace

void RaiseTooLarge(const std::string &FileName, long long Largest) {
  RaiseFileError("Cannot read file", FileName,
                 "It is larger than " + std::to_string(Largest >> 20) + " MiB, the largest this program reads");
}

void UpdateFileContent(const std::string &FileName,
                       const std::function<std::string(const std::string &OldContent)> &NewContent,
                       unsigned LockWaitMs) {
  Update(
      FileName,
      [&](const TReadOld &ReadOld, const TWriteNew &WriteNew) {
        std::string Old;
        char Buffer[65536];
        while (const size_t Got = ReadOld(Buffer, sizeof Buffer)) Old.append(Buffer, Got);
        const std::string New = NewContent(Old);
        WriteNew(New.data(), New.size());
      },
      LockWaitMs, true, -1);
}

void StreamFileUpdate(const std::string &FileName, const TContentMaker &Make, long long LargestOld,
                      unsigned LockWaitMs) {
  Update(FileName, Make, LockWaitMs, true, LargestOld);
}

void ReplaceFileContent(const std::string &FileName, const std::string &Bytes) {
  Update(
      FileName, [&Bytes](const TReadOld &, const TWriteNew &WriteNew) { WriteNew(Bytes.data(), Bytes.size()); },
      DefaultLockWaitMs, false, -1);
}
