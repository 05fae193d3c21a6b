#include "runs/files/FileUpdate.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "runs/files/ResultsFile.h"
#include "runs/commands/RunAll.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesIn(const fs::path &Folder) {
  std::set<std::string> Names;
  for (const auto &Entry : fs::directory_iterator(Folder)) Names.insert(Entry.path().filename().string());
  return Names;
}

mode_t ModeOf(const fs::path &File) {
  struct stat S {};
  stat(File.c_str(), &S);
  return S.st_mode & 07777;
}

// The lines a block of AppendResultsBlock adds behind the old content.
const std::vector<std::string> BlockLines = {"StrComp_A_a\t0\tPassed", "StrComp_B_b\t4\tFailed"};

// What the file must hold after the block went behind Old: the old lines as
// the file's line rules read them, each ended by CR LF, then the block.
void ExpectBlockBehind(const std::string &Bytes, const std::string &OldCanonical) {
  ASSERT_EQ(Bytes.substr(0, OldCanonical.size()), OldCanonical) << Bytes;
  const std::vector<std::string> New = SplitTextLines(Bytes.substr(OldCanonical.size()));
  ASSERT_EQ(New.size(), 5u) << Bytes;
  EXPECT_NE(New[0].find("] Running \""), std::string::npos) << New[0];
  EXPECT_EQ(New[1].rfind("OS: \"", 0), 0u) << New[1];
  EXPECT_EQ(New[2], BlockLines[0]);
  EXPECT_EQ(New[3], BlockLines[1]);
  EXPECT_EQ(New[4], "");
  EXPECT_EQ(Bytes.substr(Bytes.size() - 4), "\r\n\r\n");
}

class FileUpdateTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add); }
  TProgramFolder Scratch{"file_update_test"};
  const fs::path Folder = Scratch.Path;
};

}  // namespace

// Odd results files: each either gets the block the way the user expects or
// raises an error that names the file, and nothing else appears beside it.
TEST_F(FileUpdateTest, OddResultsFiles) {
  struct TCase {
    const char *Name;
    std::function<void(const fs::path &)> Make;  // makes r.txt (and more) in the folder
    bool Raises;
    const char *Written;    // the file that gets the block
    const char *Canonical;  // its old content as written back
    mode_t Mode;            // its mode afterwards, 0: not checked
  };
  const TCase Cases[] = {
      {"plain file keeps its mode",
       [](const fs::path &F) {
         WriteBytes(F / "r.txt", "old\r\n\r\n");
         fs::permissions(F / "r.txt", fs::perms(0640));
       },
       false, "r.txt", "old\r\n\r\n", 0640},
      {"missing file is created", [](const fs::path &) {}, false, "r.txt", "", 0},
      {"symbolic link: the target gets the block, the link stays",
       [](const fs::path &F) {
         WriteBytes(F / "real.txt", "old\r\n");
         fs::permissions(F / "real.txt", fs::perms(0600));
         fs::create_symlink("real.txt", F / "r.txt");
       },
       false, "real.txt", "old\r\n", 0600},
      {"dangling symbolic link: its target is created",
       [](const fs::path &F) { fs::create_symlink("new.txt", F / "r.txt"); }, false, "new.txt", "", 0},
      {"LF-only lines are written back with CR LF", [](const fs::path &F) { WriteBytes(F / "r.txt", "a\nb\n\n"); },
       false, "r.txt", "a\r\nb\r\n\r\n", 0},
      {"a last line without line end stays a line", [](const fs::path &F) { WriteBytes(F / "r.txt", "a\r\nlast"); },
       false, "r.txt", "a\r\nlast\r\n", 0},
      {"read-only file (also for root)",
       [](const fs::path &F) {
         WriteBytes(F / "r.txt", "old\r\n");
         fs::permissions(F / "r.txt", fs::perms(0444));
       },
       true, nullptr, nullptr, 0},
      {"read-only link target",
       [](const fs::path &F) {
         WriteBytes(F / "real.txt", "old\r\n");
         fs::permissions(F / "real.txt", fs::perms(0444));
         fs::create_symlink("real.txt", F / "r.txt");
       },
       true, nullptr, nullptr, 0},
      {"a directory", [](const fs::path &F) { fs::create_directory(F / "r.txt"); }, true, nullptr, nullptr, 0},
      {"a FIFO", [](const fs::path &F) { mkfifo((F / "r.txt").c_str(), 0644); }, true, nullptr, nullptr, 0},
      {"a link loop", [](const fs::path &F) { fs::create_symlink("r.txt", F / "r.txt"); }, true, nullptr, nullptr,
       0},
      {"dangling link into a missing folder", [](const fs::path &F) { fs::create_symlink("no/new.txt", F / "r.txt"); },
       true, nullptr, nullptr, 0},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    Case.Make(Folder);
    const std::set<std::string> Before = NamesIn(Folder);
    std::map<std::string, std::string> OldBytes;
    std::error_code Loop;
    for (const std::string &Name : Before)
      if (fs::is_regular_file(Folder / Name, Loop)) OldBytes[Name] = ReadBytes(Folder / Name);
    const std::string File = (Folder / "r.txt").string();

    bool Raised = false;
    try {
      AppendResultsBlock(File, "validation", BlockLines);
    } catch (const std::runtime_error &Error) {
      Raised = true;
      EXPECT_NE(std::string(Error.what()).find("\"" + File + "\". "), std::string::npos) << Error.what();
    }
    ASSERT_EQ(Raised, Case.Raises);
    if (Raised) {
      EXPECT_EQ(NamesIn(Folder), Before);
      for (const auto &[Name, Bytes] : OldBytes) EXPECT_EQ(ReadBytes(Folder / Name), Bytes) << Name;
      continue;
    }
    std::set<std::string> Expected = Before;
    Expected.insert(Case.Written);
    EXPECT_EQ(NamesIn(Folder), Expected);
    ExpectBlockBehind(ReadBytes(Folder / Case.Written), Case.Canonical);
    if (Case.Mode != 0) {
      EXPECT_EQ(ModeOf(Folder / Case.Written), Case.Mode);
    }
    if (std::string(Case.Written) != "r.txt") {
      EXPECT_TRUE(fs::is_symlink(Folder / "r.txt"));
    }
  }
}

TEST_F(FileUpdateTest, OwnerAndGroupOfAnotherUsersFileStay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may write a file for another user";
  const fs::path File = Folder / "r.txt";
  WriteBytes(File, "old\r\n");
  ASSERT_EQ(chown(File.c_str(), 4242, 4343), 0);
  AppendResultsBlock(File.string(), "benchmark", BlockLines);
  struct stat S {};
  ASSERT_EQ(stat(File.c_str(), &S), 0);
  EXPECT_EQ(S.st_uid, 4242u);
  EXPECT_EQ(S.st_gid, 4343u);
  ExpectBlockBehind(ReadBytes(File), "old\r\n");
}

// Sends the signal to this process as soon as a temporary file of r.txt
// appears in the folder, that is while the new content is being written.
void SignalWhenTheTemporaryFileAppears(const fs::path &Folder, int Signal) {
  const int Watch = inotify_init1(IN_CLOEXEC);
  if (Watch < 0 || inotify_add_watch(Watch, Folder.c_str(), IN_CREATE) < 0) _exit(3);
  std::thread([Watch, Signal] {
    alignas(inotify_event) char Events[4096];
    for (;;) {
      const ssize_t Length = read(Watch, Events, sizeof Events);
      if (Length <= 0) _exit(4);
      for (ssize_t At = 0; At < Length;) {
        const auto *Event = reinterpret_cast<const inotify_event *>(Events + At);
        if (Event->len != 0 && std::string(Event->name).rfind(".r.txt.", 0) == 0) {
          kill(getpid(), Signal);
          return;
        }
        At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
      }
    }
  }).detach();
}

// A signal while the new content is written stops the update: the old file
// is byte-identical, no temporary file is left, and the signal then ends
// the process as usual. (A signal that comes only after the rename finds
// the new file complete; then the attempt is repeated.)
TEST_F(FileUpdateTest, ASignalDuringTheWriteLeavesTheOldFile) {
  const fs::path File = Folder / "r.txt";
  const std::string Old = "old line\r\n\r\n";
  const std::string Added(32 << 20, 'x');
  for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(Signal));
    bool DuringTheWrite = false;
    for (int Attempt = 0; Attempt < 5 && !DuringTheWrite; ++Attempt) {
      WriteBytes(File, Old);
      const pid_t Child = fork();
      ASSERT_GE(Child, 0);
      if (Child == 0) {
        SignalWhenTheTemporaryFileAppears(Folder, Signal);
        UpdateFileContent(File.string(), [&](const std::string &OldContent) { return OldContent + Added; });
        _exit(0);
      }
      int Status = 0;
      ASSERT_EQ(waitpid(Child, &Status, 0), Child);
      ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal) << "status " << Status;
      ASSERT_EQ(NamesIn(Folder), std::set<std::string>{"r.txt"});
      const std::string Bytes = ReadBytes(File);
      DuringTheWrite = Bytes == Old;
      if (!DuringTheWrite) {
        ASSERT_TRUE(Bytes == Old + Added) << "a file of " << Bytes.size() << " bytes";
      }
    }
    EXPECT_TRUE(DuringTheWrite) << "the signal never came before the rename";
  }
}

// A child process in the middle of an update of File: its temporary file
// exists, part of the new content is written, and it waits to be killed.
pid_t StartUpdateThatWaits(const fs::path &File) {
  int Ready[2];
  if (pipe(Ready) != 0) return -1;
  const pid_t Child = fork();
  if (Child == 0) {
    close(Ready[0]);
    StreamFileUpdate(
        File.string(),
        [&](const TReadOld &, const TWriteNew &WriteNew) {
          WriteNew("part", 4);
          if (write(Ready[1], "x", 1) != 1) _exit(3);
          for (;;) pause();
        },
        -1);
    _exit(0);
  }
  close(Ready[1]);
  char Byte;
  const bool Started = read(Ready[0], &Byte, 1) == 1;
  close(Ready[0]);
  return Started ? Child : -1;
}

// The temporary file of File in its folder, the only other file there.
fs::path TheTemporaryFile(const fs::path &File) {
  std::set<std::string> Names = NamesIn(File.parent_path());
  Names.erase(File.filename().string());
  return Names.size() == 1 ? File.parent_path() / *Names.begin() : fs::path();
}

// While an update writes, its temporary file is locked, so no clean-up
// takes it for a leftover; a killed update leaves it unlocked.
TEST_F(FileUpdateTest, AnUpdateHoldsItsTemporaryFileLockedWhileItWrites) {
  const fs::path File = Folder / "r.txt";
  WriteBytes(File, "old\r\n");
  const pid_t Child = StartUpdateThatWaits(File);
  ASSERT_GT(Child, 0);
  const fs::path Temporary = TheTemporaryFile(File);
  ASSERT_FALSE(Temporary.empty());
  const int Held = open(Temporary.c_str(), O_RDONLY);
  EXPECT_NE(flock(Held, LOCK_EX | LOCK_NB), 0) << "the live update's temporary file was not locked";
  kill(Child, SIGKILL);
  waitpid(Child, nullptr, 0);
  EXPECT_EQ(flock(Held, LOCK_EX | LOCK_NB), 0);
  close(Held);
}

// A run killed while it writes leaves its temporary file; the next update
// of the file removes it, and only it: a temporary file a live update holds
// locked stays, as do files of other names.
TEST_F(FileUpdateTest, TheNextUpdateRemovesTheTemporaryFileOfAKilledRunAndOnlyThat) {
  const fs::path File = Folder / "r.txt";
  const std::string Old = "old line\r\n";
  WriteBytes(File, Old);
  const pid_t Child = StartUpdateThatWaits(File);
  ASSERT_GT(Child, 0);
  kill(Child, SIGKILL);
  waitpid(Child, nullptr, 0);
  const fs::path Killed = TheTemporaryFile(File);
  ASSERT_FALSE(Killed.empty()) << "the killed run left no temporary file";

  // A live update's file, held locked through its own descriptor.
  WriteBytes(Folder / ".r.txt.Live01", "live");
  const int Live = open((Folder / ".r.txt.Live01").c_str(), O_RDONLY);
  ASSERT_EQ(flock(Live, LOCK_EX), 0);
  // Names that are no temporary file of r.txt.
  for (const char *Name : {".r.txt.short", ".r.txt.Toolong1", ".q.txt.Abc123", "r.txt.Abc123", ".r.txt.Ab-123"})
    WriteBytes(Folder / Name, "keep");
  fs::create_directory(Folder / ".r.txt.Dir123");
  // Of another results file beside it: one left long ago goes, one that
  // has just been made may belong to an update not yet locked and stays.
  const fs::path OldOther = Folder / ".StrComp_2.7.0_Benchmark_X.txt.Abc123";
  WriteBytes(OldOther, "left");
  fs::last_write_time(OldOther, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  WriteBytes(Folder / ".StrComp_2.7.0_Benchmark_X.txt.New123", "new");

  UpdateFileContent(File.string(), [](const std::string &OldContent) { return OldContent + "new\r\n"; });
  EXPECT_EQ(ReadBytes(File), Old + "new\r\n");
  EXPECT_EQ(NamesIn(Folder), (std::set<std::string>{"r.txt", ".r.txt.Live01", ".r.txt.short", ".r.txt.Toolong1",
                                                    ".q.txt.Abc123", "r.txt.Abc123", ".r.txt.Ab-123", ".r.txt.Dir123",
                                                    ".StrComp_2.7.0_Benchmark_X.txt.New123"}))
      << "the killed run's " << Killed;
  close(Live);
  // Once its update has ended, the file is a leftover like any other.
  ReplaceFileContent(File.string(), "again\r\n");
  EXPECT_FALSE(fs::exists(Folder / ".r.txt.Live01"));
}

// A results file beyond the largest the program reads is refused, naming
// the file and the limit, and stays as it was.
TEST_F(FileUpdateTest, AResultsFileBeyondTheLimitIsRefusedNamingFileAndLimit) {
  const fs::path File = Folder / "r.txt";
  WriteBytes(File, "old\r\n");
  fs::resize_file(File, (64 << 20) + 1);
  try {
    AppendResultsBlock(File.string(), "validation", BlockLines);
    ADD_FAILURE() << "read a file beyond the limit";
  } catch (const EResultsFileError &Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot read file \"" + File.string() + "\". It is larger than 64 MiB, the largest this program reads");
  }
  EXPECT_EQ(fs::file_size(File), (64u << 20) + 1);
  EXPECT_EQ(NamesIn(Folder), std::set<std::string>{"r.txt"});
  fs::resize_file(File, 64 << 20);
  EXPECT_NO_THROW(AppendResultsBlock(File.string(), "validation", BlockLines));
}

TEST_F(FileUpdateTest, ALockHeldTooLongFailsNamingTheFileAndWritesNothing) {
  const fs::path File = Folder / "r.txt";
  WriteBytes(File, "old\r\n");
  const int Holder = open(File.c_str(), O_RDONLY);
  ASSERT_EQ(flock(Holder, LOCK_EX), 0);
  try {
    UpdateFileContent(File.string(), [](const std::string &Old) { return Old + "new\r\n"; }, 200);
    ADD_FAILURE() << "wrote beside a held lock";
  } catch (const std::runtime_error &Error) {
    EXPECT_NE(std::string(Error.what()).find("\"" + File.string() + "\". "), std::string::npos) << Error.what();
    EXPECT_NE(std::string(Error.what()).find("locked"), std::string::npos) << Error.what();
  }
  EXPECT_EQ(ReadBytes(File), "old\r\n");
  close(Holder);
  UpdateFileContent(File.string(), [](const std::string &Old) { return Old + "new\r\n"; }, 200);
  EXPECT_EQ(ReadBytes(File), "old\r\nnew\r\n");
}

// Four programs append 50 blocks each to one results file at the same time:
// every block lands, whole, its lines together.
TEST_F(FileUpdateTest, FourProcessesAppendingAtOnceLoseNoBlock) {
  constexpr int Processes = 4, Blocks = 50;
  const std::string File = (Folder / "r.txt").string();
  int Gate[2];
  ASSERT_EQ(pipe(Gate), 0);
  std::vector<pid_t> Children;
  for (int P = 0; P < Processes; ++P) {
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      close(Gate[1]);
      char Byte;
      if (read(Gate[0], &Byte, 1) != 0) _exit(2);  // all start when the gate closes
      try {
        for (int B = 0; B < Blocks; ++B) {
          const std::string Tag = "P" + std::to_string(P) + " B" + std::to_string(B);
          AppendResultsBlock(File, "validation", {Tag + " first", Tag + " second", Tag + " third"});
        }
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    Children.push_back(Child);
  }
  close(Gate[0]);
  close(Gate[1]);
  for (pid_t Child : Children) {
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "status " << Status;
  }

  const std::vector<std::string> Lines = SplitTextLines(ReadBytes(File));
  ASSERT_EQ(Lines.size(), static_cast<size_t>(Processes * Blocks * 6));
  std::vector<int> Next(Processes, 0);  // each process's blocks arrive in its order
  for (size_t I = 0; I < Lines.size(); I += 6) {
    ASSERT_NE(Lines[I].find("] Running \""), std::string::npos) << Lines[I];
    ASSERT_EQ(Lines[I + 1].rfind("OS: \"", 0), 0u) << Lines[I + 1];
    const std::string Tag = Lines[I + 2].substr(0, Lines[I + 2].find(" first"));
    const int P = std::stoi(Tag.substr(1));
    ASSERT_TRUE(P >= 0 && P < Processes) << Tag;
    ASSERT_EQ(Tag, "P" + std::to_string(P) + " B" + std::to_string(Next[P])) << "line " << I;
    ++Next[P];
    EXPECT_EQ(Lines[I + 2], Tag + " first");
    EXPECT_EQ(Lines[I + 3], Tag + " second");
    EXPECT_EQ(Lines[I + 4], Tag + " third");
    EXPECT_EQ(Lines[I + 5], "");
  }
  EXPECT_EQ(Next, std::vector<int>(Processes, Blocks));
  EXPECT_EQ(NamesIn(Folder), std::set<std::string>{"r.txt"});
}
