#pragma once
// The standings store: the results of many machines behind one schema, in
// an embedded SQLite database (a file; the default one in the user's data
// folder) or on a PostgreSQL server shared by a team.
//
//   std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
//   const TFileImport Counts = Store->StoreFile(ParseResultsFile(Name));
//
// A file's blocks are stored in one transaction: all of them or, on any
// error, none. A block is known by its digest; storing it again stores
// nothing and counts it as already there. Every error is an EStoreError
// whose message names the store (a server's password left out).
//
// Schema versions: the store records its version; opening for writing
// brings an older store up to this program's version (in one transaction,
// one process at a time); a store of a newer version is refused, never
// changed.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runs/standings/blocks/StandingsBlock.h"

// The schema version this program writes and reads.
constexpr int StandingsSchemaVersion = 2;

class EStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFileImport {
  int Stored = 0;
  int AlreadyThere = 0;
};

enum class TStoreAccess { Read, Write };

class TStandingsStore {
 public:
  virtual ~TStandingsStore() = default;
  // The store as messages name it.
  virtual std::string Name() const = 0;
  // The schema version the store records (0 for an empty store opened for
  // reading).
  virtual int SchemaVersion() = 0;
  // Stores a file's blocks, one transaction. A ranking block already there
  // whose places a version 1 store did not keep gets them (still counted
  // as already there).
  virtual TFileImport StoreFile(const std::vector<TStandingsBlock> &Blocks) = 0;
  // Every stored block with its entries, or those of one target, ordered by
  // target, machine and digest (the same order on every engine).
  virtual std::vector<TStandingsBlock> LoadBlocks(const std::string &Target) = 0;
};

// How long a write waits for another process's lock before it fails.
constexpr unsigned DefaultStoreWaitMs = 30000;

// A PostgreSQL URL ("postgresql://..." or "postgres://...") or a SQLite
// file (a path, or "sqlite:PATH"). For writing, a SQLite file and its
// folder are made when missing.
std::unique_ptr<TStandingsStore> OpenStandingsStore(const std::string &Url, TStoreAccess Access,
                                                    unsigned WaitMs = DefaultStoreWaitMs);

// "$XDG_DATA_HOME/strcomp-bench/standings.sqlite" ($HOME/.local/share when
// XDG_DATA_HOME is unset or not absolute).
std::string DefaultStoreUrl();

bool IsPostgresUrl(const std::string &Url);

// The two engines, for OpenStandingsStore and the tests.
std::unique_ptr<TStandingsStore> OpenSqliteStore(const std::string &Path, TStoreAccess Access, unsigned WaitMs);
std::unique_ptr<TStandingsStore> OpenPostgresStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs);
