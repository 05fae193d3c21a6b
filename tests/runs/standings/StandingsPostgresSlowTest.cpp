// The PostgreSQL engine of the standings store, on a server of the test's
// own (scripts/standings-server.sh in a temporary folder): the engines'
// common tests, the same standings as SQLite byte for byte, and the faults
// of a server (unreachable, locked, read-only).
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/store/StandingsStore.h"
#include "tests/runs/standings/PostgresServer.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/runs/standings/StoreContract.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ProgramFolder.h"

namespace {

std::string StoreError(const std::function<void()> &Action) {
  try {
    Action();
  } catch (const EStoreError &Error) {
    return Error.what();
  }
  return "no error";
}

size_t BlockCount(const std::string &Url) { return OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks("").size(); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Postgres, StoreContract,
                         ::testing::Values(TStoreEngine{"postgresql", [] { return TestPostgresServer().NewDatabase(); },
                                                        [](const std::string &Url, int Version) {
                                                          TPostgresServer::Execute(
                                                              Url, "UPDATE schema_info SET version = " +
                                                                       std::to_string(Version));
                                                        },
                                                        [](const std::string &Url) {
                                                          // pg_dump --inserts of the store version 1 made.
                                                          TPostgresServer::Execute(
                                                              Url, FixtureText("stores/version-1.sql"));
                                                        }}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// The fixtures of every machine in SQLite and in PostgreSQL: the same
// standings, byte for byte, in JSON and in text.
TEST(PostgresStore, TheSameStandingsAsSqliteByteForByte) {
  const std::string Server = TestPostgresServer().NewDatabase();
  const TProgramFolder Folder("standings_both");
  const std::string File = (Folder.Path / "standings.sqlite").string();
  const auto Quiet = [](const EResultsFileRefused &Why) { ADD_FAILURE() << Why.what(); };
  for (const std::string &Url : {Server, File}) {
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
    ImportResults(*Store, {STANDINGS_FIXTURES}, Quiet);
  }
  const TStandings FromServer = ComputeStandings(OpenStandingsStore(Server, TStoreAccess::Read)->LoadBlocks(""));
  const TStandings FromFile = ComputeStandings(OpenStandingsStore(File, TStoreAccess::Read)->LoadBlocks(""));
  EXPECT_EQ(StandingsJson(FromServer), StandingsJson(FromFile));
  EXPECT_EQ(StandingsText(FromServer), StandingsText(FromFile));
  EXPECT_FALSE(FromServer.Targets.empty());
}

// A server that is not there: a message naming the store, at once.
TEST(PostgresStore, AnUnreachableServerIsNamed) {
  const TProgramFolder Folder("standings_nowhere");
  const std::string Url = "postgresql:///standings?host=" + Folder.Path.string() + "&user=strcomp_bench";
  const std::string Message = StoreError([&] { OpenStandingsStore(Url, TStoreAccess::Write); });
  EXPECT_EQ(Message.rfind("standings store \"" + Url + "\": cannot reach it: ", 0), 0u) << Message;
  // A password in the URL stays out of the message.
  const std::string Secret = StoreError(
      [&] { OpenStandingsStore("postgresql://me:secret@127.0.0.1:1/standings", TStoreAccess::Write, 1000); });
  EXPECT_EQ(Secret.find("secret"), std::string::npos) << Secret;
  EXPECT_NE(Secret.find("postgresql://me@127.0.0.1:1/standings"), std::string::npos) << Secret;
}

// A table another session holds locked: the import waits its time and
// fails naming the store; nothing of the file is stored.
TEST(PostgresStore, ALockedStoreFailsClearlyAndStoresNothing) {
  const std::string Url = TestPostgresServer().NewDatabase();
  OpenStandingsStore(Url, TStoreAccess::Write);
  PGconn *Holder = PQconnectdb(Url.c_str());
  ASSERT_EQ(PQstatus(Holder), CONNECTION_OK);
  PQclear(PQexec(Holder, "BEGIN"));
  PGresult *Locked = PQexec(Holder, "LOCK TABLE blocks IN ACCESS EXCLUSIVE MODE");
  ASSERT_EQ(PQresultStatus(Locked), PGRES_COMMAND_OK);
  PQclear(Locked);
  const std::string Message = StoreError([&] {
    const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write, 300);
    Store->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt")));
  });
  PQclear(PQexec(Holder, "ROLLBACK"));
  PQfinish(Holder);
  EXPECT_NE(Message.find("locked by another process"), std::string::npos) << Message;
  EXPECT_NE(Message.find("nothing of this file was stored"), std::string::npos) << Message;
  EXPECT_EQ(BlockCount(Url), 0u);
}

// A database the program may only read.
TEST(PostgresStore, AReadOnlyStoreFailsClearlyAndStoresNothing) {
  TPostgresServer &Server = TestPostgresServer();
  const std::string Url = Server.NewDatabase();
  OpenStandingsStore(Url, TStoreAccess::Write)->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt")));
  const std::string Name = Url.substr(Url.find(":///") + 4, Url.find('?') - Url.find(":///") - 4);
  TPostgresServer::Execute(Server.AdminUrl("postgres"), "ALTER DATABASE " + Name + " SET default_transaction_read_only = on");
  const std::string Message = StoreError([&] {
    OpenStandingsStore(Url, TStoreAccess::Write)->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-2.txt")));
  });
  EXPECT_NE(Message.find("may only be read"), std::string::npos) << Message;
  EXPECT_EQ(BlockCount(Url), 1u);
}

namespace {

// A port no one listens on now.
int FreePort() {
  const int Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Size = sizeof Address;
  bind(Socket, reinterpret_cast<sockaddr *>(&Address), sizeof Address);
  getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Size);
  close(Socket);
  return ntohs(Address.sin_port);
}

std::string Script(const std::string &Arguments, int *Status) {
  return CommandOutput("timeout 60 '" STANDINGS_SERVER_SCRIPT "' " + Arguments + " 2>&1", Status);
}

}  // namespace

// The script's server on 127.0.0.1 with a password: the URL it prints
// works; a second server on the same port fails at once with the reason.
TEST(StandingsServerScript, ServesOverTcpWithAPasswordAndFailsClearlyOnATakenPort) {
  const TProgramFolder Folder("standings_tcp");
  // The server's user (nobody, when the tests run as root) passes through it.
  std::filesystem::permissions(Folder.Path, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  const std::string One = (Folder.Path / "one").string(), Two = (Folder.Path / "two").string();
  const std::string Port = std::to_string(FreePort());
  int Status = -1;
  std::string Url = Script("start '" + One + "' --tcp " + Port, &Status);
  ASSERT_EQ(Status, 0) << Url;
  Url.pop_back();
  EXPECT_EQ(Url.rfind("postgresql://strcomp_bench:", 0), 0u) << Url;
  EXPECT_NE(Url.find("@127.0.0.1:" + Port + "/standings"), std::string::npos) << Url;
  EXPECT_EQ(Script("url '" + One + "'", &Status), Url + "\n");
  EXPECT_EQ(OpenStandingsStore(Url, TStoreAccess::Write)->StoreFile(ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt"))).Stored, 1);
  const std::string Taken = Script("start '" + Two + "' --tcp " + Port, &Status);
  EXPECT_EQ(Status, 1);
  EXPECT_EQ(Taken.rfind("standings-server: the server did not start: ", 0), 0u) << Taken;
  EXPECT_NE(Taken.find("Address already in use"), std::string::npos) << Taken;
  Script("stop '" + One + "'", &Status);
  EXPECT_EQ(Status, 0);
  // Stopped: the store is unreachable, and the message keeps the password out.
  const std::string Message = StoreError([&] { OpenStandingsStore(Url, TStoreAccess::Read); });
  EXPECT_NE(Message.find("cannot reach it"), std::string::npos) << Message;
  EXPECT_EQ(Message.find(Url.substr(27, Url.find('@') - 27)), std::string::npos) << Message;
}
