/*
 * Turns a store URL into an open store: the PostgreSQL schemes go to that engine, and anything
 * else is taken as the path of an SQLite file.
 */
#include <cstdlib>

#include "runs/standings/store/StandingsStore.h"

bool IsPostgresUrl(const std::string &Url) {
  return Url.rfind("postgresql://", 0) == 0 || Url.rfind("postgres://", 0) == 0;
}

std::unique_ptr<TStandingsStore> OpenStandingsStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs) {
  if (IsPostgresUrl(Url)) return OpenPostgresStore(Url, Access, WaitMs);
  // The prefix is optional: "sqlite:a.db" and "a.db" both open a.db, while "sqlite:" alone leaves
  // an empty path and throws.
  const std::string Path = Url.rfind("sqlite:", 0) == 0 ? Url.substr(7) : Url;
  if (Path.empty()) throw EStoreError("standings store \"" + Url + "\": names no file");
  return OpenSqliteStore(Path, Access, WaitMs);
}

std::string DefaultStoreUrl() {
  const char *Data = std::getenv("XDG_DATA_HOME");
  std::string Folder;
  // A relative XDG_DATA_HOME is ignored, just as an empty one is.
  if (Data != nullptr && Data[0] == '/') {
    Folder = Data;
  } else {
    const char *Home = std::getenv("HOME");
    Folder = std::string(Home != nullptr && *Home ? Home : ".") + "/.local/share";
  }
  return Folder + "/strcomp-bench/standings.sqlite";
}
