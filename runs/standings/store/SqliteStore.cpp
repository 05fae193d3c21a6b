// The SQLite engine of the standings store: one database file, written in
// WAL mode so that a reader (the window) sees the last committed imports
// while another process writes. A write takes the database's write lock at
// its start (BEGIN IMMEDIATE) and waits for it up to WaitMs.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileNames.h"
#include "runs/standings/store/StandingsStore.h"
#include "runs/standings/store/StoreSchema.h"

namespace {

// Owns one prepared statement on a borrowed connection. A caller binds parameters, steps through
// the rows, and resets before the next use, so one preparation serves many rows. Failures are
// thrown as EStoreError, built from the connection's last error.
class TStatement {
 public:
  TStatement(sqlite3 *Db, const std::string &Sql, const std::string &Store) : Db(Db), Store(Store) {
    // When preparation fails, SQLite leaves Handle null, so nothing leaks although the destructor
    // of a half-built object doesn't run.
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Handle, nullptr) != SQLITE_OK) Fail("cannot prepare a statement");
  }
  ~TStatement() { sqlite3_finalize(Handle); }
  // A copy would finalize the same handle twice.
  TStatement(const TStatement &) = delete;
  TStatement &operator=(const TStatement &) = delete;

  void Bind(int At, const std::string &Text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass temporaries. The
    // explicit length keeps text with embedded zero bytes whole. Parameters count from 1, result
    // columns from 0.
    sqlite3_bind_text(Handle, At, Text.data(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int At, double Value) { sqlite3_bind_double(Handle, At, Value); }
  // An int or bool argument would be ambiguous between this overload and the double one, which is
  // why callers cast to long long.
  void Bind(int At, long long Value) { sqlite3_bind_int64(Handle, At, Value); }
  // True while a row is there.
  bool Step() {
    const int Result = sqlite3_step(Handle);
    if (Result == SQLITE_ROW) return true;
    if (Result == SQLITE_DONE) return false;
    Fail("cannot write");
  }
  void Reset() {
    // Resetting alone would keep the old bindings. Clearing them turns a forgotten Bind into NULL,
    // which a NOT NULL column rejects, instead of silently reusing the previous row's value.
    sqlite3_reset(Handle);
    sqlite3_clear_bindings(Handle);
  }
  std::string Text(int Column) {
    // The text must be fetched before its byte count, because fetching may convert the value and
    // change its length. A NULL column becomes an empty string.
    const auto *Data = reinterpret_cast<const char *>(sqlite3_column_text(Handle, Column));
    return Data ? std::string(Data, static_cast<size_t>(sqlite3_column_bytes(Handle, Column))) : std::string();
  }
  double Real(int Column) { return sqlite3_column_double(Handle, Column); }
  long long Integer(int Column) { return sqlite3_column_int64(Handle, Column); }

  [[noreturn]] void Fail(const char *What);

 private:
  sqlite3 *Db;
  sqlite3_stmt *Handle = nullptr;
  // A reference, not a copy: the string passed to the constructor must outlive the statement.
  // TSqliteStore passes its own Path.
  const std::string &Store;
};

// The message of the engine's last error, named after the store.
std::string StoreMessage(sqlite3 *Db, const std::string &Store, const char *What) {
  // Db is null only when SQLite could not allocate a connection; the code chosen here then falls
  // to the default case and keeps "out of memory".
  const int Code = Db ? sqlite3_extended_errcode(Db) : SQLITE_CANTOPEN;
  std::string Reason = Db ? sqlite3_errmsg(Db) : "out of memory";
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xFF is 5, SQLITE_BUSY. Without the mask such variants would miss their case.
  switch (Code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      Reason = "it is locked by another process (" + Reason + ")";
      break;
    case SQLITE_READONLY:
      Reason = "it may only be read (" + Reason + ")";
      break;
    case SQLITE_FULL:
      Reason = "the disk is full (" + Reason + ")";
      break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      Reason = "it is no standings store (" + Reason + ")";
      break;
    default:
      break;
  }
  return "standings store \"" + Store + "\": " + What + ": " + Reason + "; nothing of this file was stored";
}

void TStatement::Fail(const char *What) { throw EStoreError(StoreMessage(Db, Store, What)); }

// Makes the folders of Path that are missing.
void MakeFolders(const std::string &Path) {
  const std::string Folder = FolderOf(Path);
  // Ends the recursion where there is no parent left to make.
  if (Folder.empty() || Folder == "." || Folder == "/") return;
  struct stat Info {};
  if (stat(Folder.c_str(), &Info) == 0) return;
  // Parents come first, since mkdir makes a single level. For /a/b/c.sqlite with neither folder
  // present, the nested call makes /a, then this one makes /a/b.
  MakeFolders(Folder);
  // EEXIST is no error: another process may have made the folder between the stat and this call.
  // Mode 0700 keeps the folder to its owner.
  if (mkdir(Folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw EStoreError("standings store \"" + Path + "\": cannot make the folder \"" + Folder +
                      "\": " + std::strerror(errno));
}

// Owns one connection for its lifetime. The constructor settles the schema version, and the other
// methods rely on it without reading it again.
class TSqliteStore : public TStandingsStore {
 public:
  TSqliteStore(const std::string &Path, TStoreAccess Access, unsigned WaitMs) : Path(Path) {
    if (Access == TStoreAccess::Write) MakeFolders(Path);
    const int Flags = Access == TStoreAccess::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // Checked ahead of the open so that a missing file gets a message telling the user what to do,
    // rather than SQLite's general one.
    if (Access == TStoreAccess::Read && access(Path.c_str(), F_OK) != 0)
      throw EStoreError("standings store \"" + Path + "\": it does not exist yet (import results files first)");
    // NOMUTEX drops SQLite's own locking of the connection, so a store must not be used by two
    // threads at once.
    if (sqlite3_open_v2(Path.c_str(), &Db, Flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      const std::string Message = StoreMessage(Db, Path, "cannot open");
      // A failed open can still hand back a connection, which has to be closed. The message is
      // built first because it reads the error from that connection.
      sqlite3_close(Db);
      Db = nullptr;
      throw EStoreError(Message);
    }
    // Set before the first statement, so that the lock taken in Migrate waits as well.
    sqlite3_busy_timeout(Db, static_cast<int>(WaitMs));
    sqlite3_extended_result_codes(Db, 1);
    try {
      // SQLite sets this per connection and ignores it inside a transaction, so it belongs here,
      // before Migrate begins one. The journal mode likewise can't be switched to WAL within a
      // transaction.
      Execute("PRAGMA foreign_keys = ON", "cannot open");
      if (Access == TStoreAccess::Write) {
        // WAL keeps readers going while a write is under way.
        Execute("PRAGMA journal_mode = WAL", "cannot open");
        Migrate();
      } else {
        // A reader never upgrades: an older version is kept as found and LoadBlocks adapts its
        // queries to it.
        Version = ReadVersion();
        if (Version > StandingsSchemaVersion) RefuseNewer();
      }
    } catch (...) {
      // The destructor doesn't run when a constructor throws, so the connection is closed here.
      sqlite3_close(Db);
      throw;
    }
  }
  ~TSqliteStore() override { sqlite3_close(Db); }

  std::string Name() const override { return Path; }
  int SchemaVersion() override { return Version; }

  // Works block by block: finds or adds the machine, tries to insert the block, then adds its
  // entries and points if the digest was new. For a known digest it at most fills in missing
  // places. The counts reach the caller only after the commit.
  TFileImport StoreFile(const std::vector<TStandingsBlock> &Blocks) override {
    TFileImport Counts;
    // Stands outside the try: if it fails, there is no transaction to roll back.
    Execute("BEGIN IMMEDIATE", "cannot begin a transaction");
    try {
      // The statements are prepared once for all blocks. Being local to the try, they are
      // finalized before the ROLLBACK in the handler runs.
      TStatement Machine(Db,
                         "INSERT INTO machines (target, processor, os, instruction_sets) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT DO NOTHING",
                         Path);
      TStatement MachineId(Db,
                           "SELECT id FROM machines WHERE target = ?1 AND processor = ?2 AND os = ?3 AND "
                           "instruction_sets = ?4",
                           Path);
      TStatement Block(Db,
                       "INSERT INTO blocks (digest, machine_id, kind, stamp, program, version, settings, clock_mhz, "
                       "entry_count) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (digest) DO NOTHING",
                       Path);
      TStatement Entry(Db,
                       "INSERT INTO entries (block_id, position, entry, digit, failed, figure1, figure2, figure3, "
                       "total, interval_percent, passed, detail, place_first, place_last) VALUES (?1, ?2, ?3, ?4, "
                       "?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                       Path);
      TStatement Known(Db, "SELECT id, places_known FROM blocks WHERE digest = ?1", Path);
      TStatement FillPlace(Db,
                           "UPDATE entries SET place_first = ?1, place_last = ?2 WHERE block_id = ?3 AND position = ?4",
                           Path);
      TStatement MarkKnown(Db, "UPDATE blocks SET places_known = 1 WHERE id = ?1", Path);
      TStatement Point(Db,
                       "INSERT INTO profile_points (block_id, position, entry, failed, length, layout, alignment, ns, "
                       "cycles, interval_percent) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                       Path);
      for (const TStandingsBlock &B : Blocks) {
        for (TStatement *S : {&Machine, &MachineId}) {
          S->Bind(1, B.Machine.Target);
          S->Bind(2, B.Machine.Processor);
          S->Bind(3, B.Machine.OS);
          S->Bind(4, B.Machine.InstructionSets);
        }
        Machine.Step();
        Machine.Reset();
        // The id is looked up instead of taken from the last insert, because an insert that met an
        // existing machine adds no row and yields no id.
        if (!MachineId.Step()) MachineId.Fail("cannot find a machine just stored");
        const long long Id = MachineId.Integer(0);
        MachineId.Reset();
        Block.Bind(1, B.Digest);
        Block.Bind(2, Id);
        Block.Bind(3, std::string(BlockKindName(B.Kind)));
        Block.Bind(4, B.Stamp);
        Block.Bind(5, B.Program);
        Block.Bind(6, B.Version);
        Block.Bind(7, B.Settings);
        Block.Bind(8, B.ClockMHz);
        Block.Bind(9, static_cast<long long>(B.Entries.size()));
        Block.Step();
        Block.Reset();
        // Zero changes means the digest was already present, either from an earlier import or from
        // an earlier block of this same file. This must be read before another statement writes,
        // as it reports the latest one.
        if (sqlite3_changes(Db) == 0) {
          ++Counts.AlreadyThere;
          Known.Bind(1, B.Digest);
          if (!Known.Step()) Known.Fail("cannot find a block already there");
          const long long KnownId = Known.Integer(0);
          const bool PlacesKnown = Known.Integer(1) != 0;
          Known.Reset();
          // False only for ranking blocks carried over from a version 1 store; new blocks get 1
          // from the column's default.
          if (PlacesKnown) continue;
          for (size_t I = 0; I < B.Entries.size(); ++I) {
            // A first place of 0 stands for no place, and the upgrade already wrote 0 into these
            // rows.
            if (B.Entries[I].PlaceFirst == 0) continue;
            FillPlace.Bind(1, static_cast<long long>(B.Entries[I].PlaceFirst));
            FillPlace.Bind(2, static_cast<long long>(B.Entries[I].PlaceLast));
            FillPlace.Bind(3, KnownId);
            // The index matches the stored position, since both count from 0 in the order of
            // B.Entries.
            FillPlace.Bind(4, static_cast<long long>(I));
            FillPlace.Step();
            FillPlace.Reset();
          }
          // Marked even if no entry had a place, so the next import of this block skips the work.
          MarkKnown.Bind(1, KnownId);
          MarkKnown.Step();
          MarkKnown.Reset();
          continue;
        }
        // blocks.id is an INTEGER PRIMARY KEY and so an alias of the rowid. Read it before any
        // other insert changes the value.
        const long long BlockId = sqlite3_last_insert_rowid(Db);
        long long Position = 0;
        for (const TStoredEntry &E : B.Entries) {
          Entry.Bind(1, BlockId);
          Entry.Bind(2, Position++);
          Entry.Bind(3, E.Entry);
          Entry.Bind(4, E.Digit);
          Entry.Bind(5, static_cast<long long>(E.Failed));
          // Figures 0, 1 and 2 go to parameters 6, 7 and 8.
          for (int I = 0; I < 3; ++I) Entry.Bind(6 + I, E.Figures[I]);
          Entry.Bind(9, E.Total);
          Entry.Bind(10, E.IntervalPercent);
          Entry.Bind(11, static_cast<long long>(E.Passed));
          Entry.Bind(12, E.Detail);
          Entry.Bind(13, static_cast<long long>(E.PlaceFirst));
          Entry.Bind(14, static_cast<long long>(E.PlaceLast));
          Entry.Step();
          Entry.Reset();
        }
        // Points have their own table and number from 0 again.
        Position = 0;
        for (const TProfileLine &P : B.Points) {
          Point.Bind(1, BlockId);
          Point.Bind(2, Position++);
          Point.Bind(3, P.Name);
          Point.Bind(4, static_cast<long long>(P.Failed));
          Point.Bind(5, static_cast<long long>(P.Length));
          Point.Bind(6, std::string(LayoutLabel(P.Layout)));
          // P.Alignment is an index into ProfileAlignments(), but the label is stored, so the rows
          // don't depend on that list's order. LoadBlocks turns it back with AlignmentNamed.
          Point.Bind(7, AlignmentLabel(ProfileAlignments()[static_cast<size_t>(P.Alignment)]));
          Point.Bind(8, P.Ns);
          Point.Bind(9, P.Cycles);
          Point.Bind(10, P.IntervalPercent);
          Point.Step();
          Point.Reset();
        }
        ++Counts.Stored;
      }
      Execute("COMMIT", "cannot commit");
    } catch (...) {
      // The result is ignored: SQLite may already have rolled back by itself, and the exception in
      // flight had its message built when it was thrown.
      sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    return Counts;
  }

  std::vector<TStandingsBlock> LoadBlocks(const std::string &Target) override {
    std::vector<TStandingsBlock> Blocks;
    // An empty database has no tables, so preparing the queries below would fail.
    if (Version == 0) return Blocks;
    // One read transaction: a consistent view while others import.
    Execute("BEGIN", "cannot read");
    try {
      TStatement Select(Db,
                        "SELECT b.id, b.digest, b.kind, b.stamp, b.program, b.version, b.settings, b.clock_mhz, "
                        "m.target, m.processor, m.os, m.instruction_sets FROM blocks b JOIN machines m ON m.id = "
                        "b.machine_id WHERE ?1 = '' OR m.target = ?1 ORDER BY m.target, m.processor, m.os, "
                        "m.instruction_sets, b.digest",
                        Path);
      Select.Bind(1, Target);
      // Runs parallel to Blocks: Ids[I] is the row id of Blocks[I]. Blocks must not be reordered
      // until entries and points are loaded.
      std::vector<long long> Ids;
      while (Select.Step()) {
        TStandingsBlock B;
        Ids.push_back(Select.Integer(0));
        B.Digest = Select.Text(1);
        BlockKindNamed(Select.Text(2), B.Kind);
        B.Stamp = Select.Text(3);
        B.Program = Select.Text(4);
        B.Version = Select.Text(5);
        B.Settings = Select.Text(6);
        B.ClockMHz = Select.Real(7);
        B.Machine = {Select.Text(8), Select.Text(9), Select.Text(10), Select.Text(11)};
        Blocks.push_back(std::move(B));
      }
      // A version 1 store, read without upgrading it, has no places.
      TStatement Entries(Db,
                         std::string("SELECT entry, digit, failed, figure1, figure2, figure3, total, interval_percent, "
                                     "passed, detail, ") +
                             (Version >= 2 ? "place_first, place_last" : "0, 0") +
                             " FROM entries WHERE block_id = ?1 ORDER BY position",
                         Path);
      for (size_t I = 0; I < Blocks.size(); ++I) {
        Entries.Bind(1, Ids[I]);
        while (Entries.Step()) {
          TStoredEntry E;
          E.Entry = Entries.Text(0);
          E.Digit = Entries.Text(1);
          E.Failed = Entries.Integer(2) != 0;
          for (int F = 0; F < 3; ++F) E.Figures[F] = Entries.Real(3 + F);
          E.Total = Entries.Real(6);
          E.IntervalPercent = Entries.Real(7);
          E.Passed = Entries.Integer(8) != 0;
          E.Detail = Entries.Text(9);
          // Columns 10 and 11 exist for either version, as the version 1 query selects two literal
          // zeros in their stead.
          E.PlaceFirst = static_cast<int>(Entries.Integer(10));
          E.PlaceLast = static_cast<int>(Entries.Integer(11));
          Blocks[I].Entries.push_back(std::move(E));
        }
        Entries.Reset();
      }
      // The profile_points table came with version 2; merely preparing this query on an older
      // store would fail.
      if (Version >= 2) {
        TStatement Points(Db,
                          "SELECT entry, failed, length, layout, alignment, ns, cycles, interval_percent FROM "
                          "profile_points WHERE block_id = ?1 ORDER BY position",
                          Path);
        for (size_t I = 0; I < Blocks.size(); ++I) {
          if (Blocks[I].Kind != TBlockKind::Profile) continue;
          Points.Bind(1, Ids[I]);
          while (Points.Step()) {
            TProfileLine P;
            P.Name = Points.Text(0);
            P.Failed = Points.Integer(1) != 0;
            P.Length = static_cast<int>(Points.Integer(2));
            LayoutNamed(Points.Text(3), P.Layout);
            P.Alignment = AlignmentNamed(Points.Text(4));
            P.Ns = Points.Real(5);
            P.Cycles = Points.Real(6);
            P.IntervalPercent = Points.Real(7);
            Blocks[I].Points.push_back(std::move(P));
          }
          Points.Reset();
        }
      }
      // Nothing was written; this just ends the read transaction and lets go of its snapshot.
      Execute("COMMIT", "cannot read");
    } catch (...) {
      sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    return Blocks;
  }

 private:
  void Execute(const std::string &Sql, const char *What) {
    if (sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw EStoreError(StoreMessage(Db, Path, What));
  }

  // The recorded version; 0 for a database without the schema.
  int ReadVersion() {
    // Asks the catalog first, because selecting from a missing schema_info would fail with an
    // error instead of giving 0.
    TStatement Exists(Db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_info'", Path);
    if (!Exists.Step() || Exists.Integer(0) == 0) {
      TStatement Any(Db, "SELECT count(*) FROM sqlite_master", Path);
      // Tables without schema_info belong to some other program. Refusing here keeps Migrate from
      // adding the store's tables to them.
      if (Any.Step() && Any.Integer(0) != 0)
        throw EStoreError("standings store \"" + Path + "\": it is a database of something else; nothing was stored");
      return 0;
    }
    TStatement Read(Db, "SELECT version FROM schema_info", Path);
    if (!Read.Step()) throw EStoreError("standings store \"" + Path + "\": its schema version is missing");
    return static_cast<int>(Read.Integer(0));
  }

  [[noreturn]] void RefuseNewer() {
    throw EStoreError("standings store \"" + Path + "\": its schema version " + std::to_string(Version) +
                      " is newer than this program's (" + std::to_string(StandingsSchemaVersion) +
                      "); use a newer strcomp-bench; nothing was changed");
  }

  // Applies the steps above the recorded version, all in one transaction. From version 1 only step
  // 2 runs; from an empty database steps 1 and 2 do.
  void Migrate() {
    Execute("BEGIN IMMEDIATE", "cannot begin a transaction");
    try {
      // Read under the write lock: if two processes open an old store together, the second waits,
      // then sees the new version and skips every step.
      Version = ReadVersion();
      if (Version > StandingsSchemaVersion) RefuseNewer();
      for (const TSchemaStep &Step : SchemaSteps()) {
        if (Step.Version <= Version) continue;
        // The key type replaces @KEY@ in the table definitions. The last statement of each step
        // records its version, so the number commits together with the tables it describes.
        for (const std::string &Sql : StatementsFor(Step, "INTEGER PRIMARY KEY")) Execute(Sql, "cannot make the schema");
        Version = Step.Version;
      }
      Execute("COMMIT", "cannot commit");
    } catch (...) {
      sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::string Path;
  sqlite3 *Db = nullptr;
  int Version = 0;
};

}  // namespace

// The constructor throws EStoreError on failure, so a returned store is open with its version
// checked.
std::unique_ptr<TStandingsStore> OpenSqliteStore(const std::string &Path, TStoreAccess Access, unsigned WaitMs) {
  return std::make_unique<TSqliteStore>(Path, Access, WaitMs);
}
