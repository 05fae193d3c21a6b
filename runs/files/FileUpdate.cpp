#include "runs/files/FileUpdate.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/FileErrors.h"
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

std::string ReadAll(const TLockedFile &Locked, const std::string &FileName) {
  std::string Bytes;
  char Buffer[65536];
  for (;;) {
    const ssize_t Read = pread(Locked.File, Buffer, sizeof Buffer, static_cast<off_t>(Bytes.size()));
    if (Read == 0) return Bytes;
    if (Read < 0) {
      if (errno == EINTR) continue;
      RaiseFileError("Cannot read file", FileName, errno);
    }
    Bytes.append(Buffer, static_cast<size_t>(Read));
  }
}

// Writes in pieces, so that a noted signal stops a long write soon.
bool WriteAll(int File, const std::string &Bytes) {
  constexpr size_t Piece = 1 << 20;
  size_t Done = 0;
  while (Done < Bytes.size()) {
    if (TInterruptNote::Noted()) {
      errno = EINTR;
      return false;
    }
    const ssize_t Written = write(File, Bytes.data() + Done, std::min(Piece, Bytes.size() - Done));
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

void WriteTemporaryAndRename(const TLockedFile &Locked, const std::string &FileName, const std::string &Bytes) {
  std::string TempName = FolderOf(Locked.Path) + "/." + BaseNameOf(Locked.Path) + ".XXXXXX";
  const int Temp = mkostemp(TempName.data(), O_CLOEXEC);
  if (Temp < 0) RaiseFileError("Cannot create file", FileName, errno);

  int Error = 0;
  KeepOwner(Temp, Locked.Status);
  // After the owner: a change of owner clears the set-user-ID bits.
  if (fchmod(Temp, Locked.Status.st_mode & 07777) != 0 || !WriteAll(Temp, Bytes) || fsync(Temp) != 0) Error = errno;
  if (close(Temp) != 0 && Error == 0) Error = errno;
  // A signal noted after this test finds the new file in place.
  if (Error == 0 && TInterruptNote::Noted()) Error = EINTR;
  if (Error == 0 && rename(TempName.c_str(), Locked.Path.c_str()) != 0) Error = errno;
  if (Error != 0) {
    unlink(TempName.c_str());
    RaiseFileError("Cannot write file", FileName, Error);
  }
  SyncFolder(FolderOf(Locked.Path));
}

void Update(const std::string &FileName, const std::function<std::string(const std::string &)> &NewContent,
            unsigned LockWaitMs, bool ReadOld) {
  TInterruptNote Interrupts;
  TLockedFile Locked;
  try {
    LockFile(FileName, LockWaitMs, Locked);
    const std::string Old = ReadOld ? ReadAll(Locked, FileName) : std::string();
    const std::string New = NewContent(Old);
    WriteTemporaryAndRename(Locked, FileName, New);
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

void UpdateFileContent(const std::string &FileName,
                       const std::function<std::string(const std::string &OldContent)> &NewContent,
                       unsigned LockWaitMs) {
  Update(FileName, NewContent, LockWaitMs, true);
}

void ReplaceFileContent(const std::string &FileName, const std::string &Bytes) {
  Update(FileName, [&Bytes](const std::string &) { return Bytes; }, DefaultLockWaitMs, false);
}
