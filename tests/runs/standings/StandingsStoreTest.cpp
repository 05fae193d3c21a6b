// The SQLite engine of the standings store: the engines' common tests, and
// the faults of a store file (locked, read-only, full, not a store).
#include <sqlite3.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>

#include "runs/standings/import/ImportResults.h"
#include "runs/standings/store/StandingsStore.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/runs/standings/StoreContract.h"
#include "tests/support/ProgramFolder.h"

namespace {

// The stores of this program's tests, in one folder removed at its end.
TProgramFolder &StoreFolder() {
  static TProgramFolder Folder("standings_sqlite");
  return Folder;
}

std::string NewSqliteStore() {
  static std::atomic<int> Count{0};
  // A folder that does not exist yet: the store makes it.
  return (StoreFolder().Path / ("s" + std::to_string(++Count)) / "standings.sqlite").string();
}

void Sql(const std::string &Path, const std::string &Statement) {
  sqlite3 *Db = nullptr;
  ASSERT_EQ(sqlite3_open(Path.c_str(), &Db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(Db, Statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
  sqlite3_close(Db);
}

std::string StoreError(const std::function<void()> &Action) {
  try {
    Action();
  } catch (const EStoreError &Error) {
    return Error.what();
  }
  return "no error";
}

size_t BlockCount(const std::string &Path) { return OpenStandingsStore(Path, TStoreAccess::Read)->LoadBlocks("").size(); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContract,
                         ::testing::Values(TStoreEngine{"sqlite", NewSqliteStore,
                                                        [](const std::string &Url, int Version) {
                                                          Sql(Url, "UPDATE schema_info SET version = " +
                                                                       std::to_string(Version));
                                                        },
                                                        [](const std::string &Url) {
                                                          std::filesystem::create_directories(
                                                              std::filesystem::path(Url).parent_path());
                                                          std::filesystem::copy_file(
                                                              StandingsFixture("stores/version-1.sqlite"), Url);
                                                        }}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// A store another process holds locked: the import waits its time, then
// fails naming the store, and stores nothing.
TEST(SqliteStore, ALockedStoreFailsClearlyAndStoresNothing) {
  const std::string Path = NewSqliteStore();
  OpenStandingsStore(Path, TStoreAccess::Write);
  sqlite3 *Holder = nullptr;
  ASSERT_EQ(sqlite3_open(Path.c_str(), &Holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(Holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string Message = StoreError([&] {
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Path, TStoreAccess::Write, 200);
    Store->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt")));
  });
  sqlite3_exec(Holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(Holder);
  EXPECT_EQ(Message.rfind("standings store \"" + Path + "\": ", 0), 0u) << Message;
  EXPECT_NE(Message.find("locked by another process"), std::string::npos) << Message;
  EXPECT_EQ(BlockCount(Path), 0u);
}

// A store file the program may only read, a file that is no store, a
// missing store for reading, a folder that cannot be made.
TEST(SqliteStore, StoresThatCannotBeWrittenAreNamedWithTheReason) {
  const std::string Path = NewSqliteStore();
  OpenStandingsStore(Path, TStoreAccess::Write)->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt")));
  const std::vector<TStandingsBlock> More = ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-2.txt"));
  if (geteuid() != 0) {  // the superuser writes whatever the mode says
    chmod(Path.c_str(), 0444);
    const std::string ReadOnly = StoreError([&] { OpenStandingsStore(Path, TStoreAccess::Write)->StoreFile(More); });
    EXPECT_EQ(ReadOnly.rfind("standings store \"" + Path + "\": ", 0), 0u) << ReadOnly;
    EXPECT_NE(ReadOnly.find("may only be read"), std::string::npos) << ReadOnly;
    chmod(Path.c_str(), 0644);
    EXPECT_EQ(BlockCount(Path), 1u);
  }
  const std::string NotAStore = (StoreFolder().Path / "notes.sqlite").string();
  WriteText(NotAStore, "These are my notes, not a database.\n");
  EXPECT_NE(StoreError([&] { OpenStandingsStore(NotAStore, TStoreAccess::Write); }).find("is no standings store"),
            std::string::npos);
  const std::string Missing = (StoreFolder().Path / "missing.sqlite").string();
  EXPECT_NE(StoreError([&] { OpenStandingsStore(Missing, TStoreAccess::Read); }).find("does not exist yet"),
            std::string::npos);
  EXPECT_NE(StoreError([&] { OpenStandingsStore(NotAStore + "/sub/s.sqlite", TStoreAccess::Write); })
                .find("cannot make the folder"),
            std::string::npos);
}

// A real full file system: a 256 KiB tmpfs mounted in a user and mount
// namespace of the child's own (no privilege needed; skipped where the
// system allows no such namespace). Importing the fixtures one file after
// another fills it: a clear message naming the store and the full disk,
// the import ends, and the store holds exactly the files before that one,
// whole.
TEST(SqliteStore, ARealFullFileSystemKeepsWholeFilesOnly) {
  const TProgramFolder Folder("standings_tmpfs");
  const std::string Small = (Folder.Path / "small").string(), Out = (Folder.Path / "out").string();
  std::filesystem::create_directories(Small);
  std::filesystem::create_directories(Out);
  const std::vector<std::string> Files = ImportedFiles({STANDINGS_FIXTURES});
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const uid_t Uid = getuid();
  const gid_t Gid = getgid();
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    close(Pipe[0]);
    const auto Write = [](const char *File, const std::string &Text) {
      const int Fd = open(File, O_WRONLY);
      const bool Ok = Fd >= 0 && write(Fd, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
      if (Fd >= 0) close(Fd);
      return Ok;
    };
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    Write("/proc/self/setgroups", "deny");
    if (!Write("/proc/self/uid_map", "0 " + std::to_string(Uid) + " 1") ||
        !Write("/proc/self/gid_map", "0 " + std::to_string(Gid) + " 1") ||
        mount("tmpfs", Small.c_str(), "tmpfs", 0, "size=256k") != 0)
      _exit(77);
    const std::string Store = Small + "/s.sqlite";
    std::string Message = "no error";
    try {
      const std::unique_ptr<TStandingsStore> Opened = OpenStandingsStore(Store, TStoreAccess::Write, 1000);
      ImportResults(*Opened, Files, [](const EResultsFileRefused &) {});
    } catch (const EStoreError &Error) {
      Message = Error.what();
    }
    // The store as the full file system holds it, copied out.
    std::error_code Ignored;
    for (const char *Suffix : {"", "-wal"})
      std::filesystem::copy_file(Store + Suffix, Out + "/s.sqlite" + Suffix, Ignored);
    if (write(Pipe[1], Message.data(), Message.size()) < 0) _exit(2);
    _exit(0);
  }
  close(Pipe[1]);
  std::string Message;
  char Buffer[512];
  for (ssize_t Got; (Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Message.append(Buffer, static_cast<size_t>(Got));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 77) GTEST_SKIP() << "no user and mount namespace here";
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  EXPECT_EQ(Message.rfind("standings store \"" + Small + "/s.sqlite\": ", 0), 0u) << Message;
  EXPECT_NE(Message.find("the disk is full"), std::string::npos) << Message;
  EXPECT_NE(Message.find("nothing of this file was stored"), std::string::npos) << Message;
  // The stored blocks are those of the first files, each file whole.
  std::set<std::string> Stored;
  for (const TStandingsBlock &B : OpenStandingsStore(Out + "/s.sqlite", TStoreAccess::Read)->LoadBlocks(""))
    Stored.insert(B.Digest);
  std::set<std::string> Prefix;
  size_t Whole = 0;
  while (Whole < Files.size() && Prefix.size() < Stored.size()) {
    for (const TStandingsBlock &B : ParseResultsFile(Files[Whole])) Prefix.insert(B.Digest);
    ++Whole;
  }
  EXPECT_EQ(Stored, Prefix);
  EXPECT_GT(Whole, 0u);
  EXPECT_LT(Whole, Files.size()) << "the file system did not fill up";
}

// A disk that fills up during an import (here: a file-size limit of the
// importing process): a clear message, exit of the import, nothing of the
// file stored, the store still good.
TEST(SqliteStore, AFullDiskStoresNothingOfTheFile) {
  const std::string Path = NewSqliteStore();
  OpenStandingsStore(Path, TStoreAccess::Write)->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt")));
  const TProgramFolder Folder("standings_full");
  const std::string Big = VariantFile(Folder.Path.string(), 3, 400);
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    close(Pipe[0]);
    signal(SIGXFSZ, SIG_IGN);
    struct stat Info {};
    stat(Path.c_str(), &Info);
    const rlimit Limit{static_cast<rlim_t>(Info.st_size + 200000), static_cast<rlim_t>(Info.st_size + 200000)};
    setrlimit(RLIMIT_FSIZE, &Limit);
    const std::string Message = StoreError([&] {
      const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Path, TStoreAccess::Write);
      Store->StoreFile(ParseResultsFile(Big));
    });
    if (write(Pipe[1], Message.data(), Message.size()) < 0) _exit(2);
    _exit(0);
  }
  close(Pipe[1]);
  std::string Message;
  char Buffer[512];
  for (ssize_t Got; (Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Message.append(Buffer, static_cast<size_t>(Got));
  close(Pipe[0]);
  waitpid(Child, nullptr, 0);
  EXPECT_EQ(Message.rfind("standings store \"" + Path + "\": ", 0), 0u) << Message;
  EXPECT_NE(Message.find("nothing of this file was stored"), std::string::npos) << Message;
  EXPECT_EQ(BlockCount(Path), 1u);
}
