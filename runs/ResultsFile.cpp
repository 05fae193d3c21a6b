/*
 * Loads and saves text files as lists of lines, and tests for and deletes files. Loading accepts
 * CR, LF and CRLF line ends, while saving writes CRLF. A save goes to a temporary file that is
 * renamed over the target at the end, so a failure before then leaves the old file as it was.
 */
#include "runs/ResultsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

[[noreturn]] void RaiseFileError(const char *What, const std::string &FileName, int Error) {
  throw std::runtime_error(std::string(What) + " \"" + FileName + "\". " + std::strerror(Error));
}

std::string FolderOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos) return ".";
  // A file directly under the root keeps "/" as its folder, where the plain substr would give an
  // empty name.
  return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

std::string BaseNameOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}

// The mode a new file gets: the old file's, or what the umask leaves of 0666.
mode_t ModeFor(const std::string &FileName) {
  struct stat Old {};
  if (stat(FileName.c_str(), &Old) == 0) return Old.st_mode & 07777;
  // The umask can only be read by setting it, so it is put back at once. A umask of 022 gives a
  // new file mode 0644.
  const mode_t Mask = umask(0);
  umask(Mask);
  return 0666 & ~Mask;
}

bool WriteAll(int File, const std::string &Bytes) {
  size_t Done = 0;
  while (Done < Bytes.size()) {
    // write may accept fewer bytes than asked, so Done advances by what was really written.
    const ssize_t Written = write(File, Bytes.data() + Done, Bytes.size() - Done);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Done += static_cast<size_t>(Written);
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitTextLines(const std::string &Text) {
  std::vector<std::string> Lines;
  std::string Current;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\r' || C == '\n') {
      Lines.push_back(Current);
      Current.clear();
      // Skips the LF of a CRLF pair, which would otherwise add an empty line: "a\r\nb" gives "a"
      // and "b".
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    } else {
      Current += C;
    }
  }
  // Keeps a last line without a line end; a text that ends in one gets no extra empty line.
  if (!Current.empty()) Lines.push_back(Current);
  return Lines;
}

std::string JoinTextLines(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) {
    Text += Line;
    Text += "\r\n";
  }
  return Text;
}

std::vector<std::string> LoadTextLines(const std::string &FileName) {
  std::FILE *File = std::fopen(FileName.c_str(), "rb");
  if (File == nullptr) RaiseFileError("Cannot open file", FileName, errno);
  std::string Text;
  char Buffer[65536];
  size_t Read;
  while ((Read = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) Text.append(Buffer, Read);
  const bool Failed = std::ferror(File) != 0;
  // Saved before fclose can change it.
  const int Error = errno;
  std::fclose(File);
  if (Failed) RaiseFileError("Cannot read file", FileName, Error);
  return SplitTextLines(Text);
}

void SaveTextLines(const std::string &FileName, const std::vector<std::string> &Lines) {
  const std::string Bytes = JoinTextLines(Lines);
  // The temporary file lies in the target's folder because rename cannot cross file systems.
  std::string TempName = FolderOf(FileName) + "/." + BaseNameOf(FileName) + ".XXXXXX";
  const mode_t Mode = ModeFor(FileName);
  // mkstemp replaces the X's in place, so TempName then holds the real name.
  const int File = mkstemp(TempName.data());
  if (File < 0) RaiseFileError("Cannot create file", FileName, errno);

  int Error = 0;
  // mkstemp makes the file private to its owner, hence fchmod. fsync comes before the rename, so
  // the final name is not given to data still waiting to reach the disk.
  if (fchmod(File, Mode) != 0 || !WriteAll(File, Bytes) || fsync(File) != 0) Error = errno;
  // The first error is kept; a failing close counts only when nothing failed before it.
  if (close(File) != 0 && Error == 0) Error = errno;
  if (Error == 0 && std::rename(TempName.c_str(), FileName.c_str()) != 0) Error = errno;
  if (Error != 0) {
    unlink(TempName.c_str());
    RaiseFileError("Cannot write file", FileName, Error);
  }
}

bool FileExists(const std::string &FileName) {
  // With an error code, a failed query gives false instead of an exception.
  std::error_code Ignored;
  return std::filesystem::is_regular_file(FileName, Ignored);
}

void DeleteFileIfExists(const std::string &FileName) {
  std::error_code Ignored;
  if (FileExists(FileName)) std::filesystem::remove(FileName, Ignored);
}
