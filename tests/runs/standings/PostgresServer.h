#pragma once
// A PostgreSQL server of the test program's own, started by
// scripts/standings-server.sh in a fresh folder under /tmp (as an
// unprivileged user when the tests run as root), stopped and removed when
// the program ends. Each test gets a database of its own.
//
//   const std::string Url = TestPostgresServer().NewDatabase();
//
// A server that does not come up within the script's limit ends the test
// with the script's message, never a wait.

#include <libpq-fe.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

class TPostgresServer {
 public:
  TPostgresServer() {
    std::string Template = "/tmp/strcomp-pg.XXXXXX";
    if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("cannot make a folder for the server");
    Folder = Template;
    const std::string Output = Run("start");
    if (Output.rfind("postgresql://", 0) != 0)
      throw std::runtime_error("the test server did not start: " + Output);
    Url = Output;
    Started = true;
  }
  ~TPostgresServer() {
    if (Started) Run("stop");
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }
  TPostgresServer(const TPostgresServer &) = delete;
  TPostgresServer &operator=(const TPostgresServer &) = delete;

  // The URL as the server's superuser, in database Database.
  std::string AdminUrl(const std::string &Database) const {
    std::string Admin = Url;
    Admin.replace(Admin.find("/standings?"), 11, "/" + Database + "?");
    Admin.replace(Admin.find("user=strcomp_bench"), 18, "user=postgres");
    return Admin;
  }

  // A fresh database owned by the program's user; its --store URL.
  std::string NewDatabase() {
    const std::string Name = "test_" + std::to_string(++Databases);
    Execute(AdminUrl("postgres"), "CREATE DATABASE " + Name + " OWNER strcomp_bench");
    std::string Store = Url;
    Store.replace(Store.find("/standings?"), 11, "/" + Name + "?");
    return Store;
  }

  // Runs one statement; raises its error.
  static void Execute(const std::string &ConnectUrl, const std::string &Sql) {
    PGconn *Connection = PQconnectdb(ConnectUrl.c_str());
    if (PQstatus(Connection) != CONNECTION_OK) {
      const std::string Reason = PQerrorMessage(Connection);
      PQfinish(Connection);
      throw std::runtime_error("cannot connect to the test server: " + Reason);
    }
    PGresult *Result = PQexec(Connection, Sql.c_str());
    const bool Ok = PQresultStatus(Result) == PGRES_COMMAND_OK || PQresultStatus(Result) == PGRES_TUPLES_OK;
    const std::string Reason = PQresultErrorMessage(Result);
    PQclear(Result);
    PQfinish(Connection);
    if (!Ok) throw std::runtime_error(Sql + ": " + Reason);
  }

  std::string Folder;
  std::string Url;

 private:
  // The script's last line of output (or its message), at most a minute.
  std::string Run(const std::string &Command) const {
    const std::string Line = "timeout 60 '" STANDINGS_SERVER_SCRIPT "' " + Command + " '" + Folder + "' 2>&1";
    std::FILE *Pipe = popen(Line.c_str(), "r");
    if (Pipe == nullptr) return "cannot run the script";
    std::string Output;
    char Buffer[512];
    while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr) Output = Buffer;
    pclose(Pipe);
    while (!Output.empty() && (Output.back() == '\n' || Output.back() == '\r')) Output.pop_back();
    return Output;
  }

  bool Started = false;
  int Databases = 0;
};

// The program's one server, started on first use.
inline TPostgresServer &TestPostgresServer() {
  static TPostgresServer Server;
  return Server;
}
