// The PostgreSQL engine of the standings store, through libpq: the same
// schema and the same statements as the SQLite engine. Concurrent writers
// meet at the digest's unique index: the second insert of a block waits for
// the first's transaction and then stores nothing. The schema is made or
// brought up to date under a transaction-scoped advisory lock, so that
// processes starting at once on an empty database do not race.

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "runs/standings/store/StandingsStore.h"
#include "runs/standings/store/StoreSchema.h"

namespace {

// The advisory lock key of schema changes ("SCBS").
constexpr const char *SchemaLockKey = "1396916819";

// The URL as messages show it: a password between "user:" and "@" left out.
std::string Shown(const std::string &Url) {
  const size_t Scheme = Url.find("://");
  if (Scheme == std::string::npos) return Url;
  const size_t At = Url.find('@', Scheme + 3);
  const size_t Slash = Url.find('/', Scheme + 3);
  if (At == std::string::npos || (Slash != std::string::npos && Slash < At)) return Url;
  const size_t Colon = Url.find(':', Scheme + 3);
  if (Colon == std::string::npos || Colon > At) return Url;
  return Url.substr(0, Colon) + Url.substr(At);
}

std::string Trimmed(std::string Text) {
  while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' ')) Text.pop_back();
  for (char &C : Text)
    if (C == '\n' || C == '\t') C = ' ';
  return Text;
}

struct TResultDeleter {
  void operator()(PGresult *Result) const { PQclear(Result); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

class TPostgresStore : public TStandingsStore {
 public:
  TPostgresStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs) : Url(Url), Display(Shown(Url)) {
    const char *Keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
    const char *Values[] = {Url.c_str(), "10", "strcomp-bench", nullptr};
    Connection = PQconnectdbParams(Keys, Values, 1);
    if (Connection == nullptr || PQstatus(Connection) != CONNECTION_OK) {
      const std::string Reason = Connection ? Trimmed(PQerrorMessage(Connection)) : "out of memory";
      PQfinish(Connection);
      Connection = nullptr;
      throw EStoreError("standings store \"" + Display + "\": cannot reach it: " + Reason +
                        "; nothing was stored");
    }
    try {
      Command("SET lock_timeout = " + std::to_string(WaitMs), "cannot open");
      Command("SET client_min_messages = warning", "cannot open");
      if (Access == TStoreAccess::Write) {
        Migrate();
      } else {
        Version = ReadVersion();
        if (Version > StandingsSchemaVersion) RefuseNewer();
      }
    } catch (...) {
      PQfinish(Connection);
      throw;
    }
  }
  ~TPostgresStore() override { PQfinish(Connection); }

  std::string Name() const override { return Display; }
  int SchemaVersion() override { return Version; }

  // The file's blocks in one statement, then the entries of the new ones
  // in one more: the server's cost is per statement as much as per row.
  TFileImport StoreFile(const std::vector<TStandingsBlock> &Blocks) override {
    TFileImport Counts;
    PrepareWrites();
    Command("BEGIN", "cannot begin a transaction");
    try {
      std::vector<std::string> BlockColumns(9, "{");
      for (size_t I = 0; I < Blocks.size(); ++I) {
        const TStandingsBlock &B = Blocks[I];
        const std::string Values[9] = {Quoted(B.Digest),  MachineId(B.Machine),  Quoted(BlockKindName(B.Kind)),
                                       Quoted(B.Stamp),   Quoted(B.Program),     Quoted(B.Version),
                                       Quoted(B.Settings), Number(B.ClockMHz), std::to_string(B.Entries.size())};
        for (int C = 0; C < 9; ++C) BlockColumns[static_cast<size_t>(C)] += (I ? "," : "") + Values[C];
      }
      for (std::string &Column : BlockColumns) Column += "}";
      const TResult New = Prepared("blocks_insert", BlockColumns, "cannot write");
      // The digests stored now, with their ids; the others were there.
      std::map<std::string, std::string> Ids;
      for (int R = 0; R < PQntuples(New.get()); ++R) Ids[PQgetvalue(New.get(), R, 1)] = PQgetvalue(New.get(), R, 0);
      std::vector<std::string> Columns(12, "{");
      bool First = true;
      for (const TStandingsBlock &B : Blocks) {
        const auto Id = Ids.find(B.Digest);
        if (Id == Ids.end()) {
          ++Counts.AlreadyThere;
          continue;
        }
        ++Counts.Stored;
        // A file holding one block twice stores it once.
        const std::string BlockId = Id->second;
        Ids.erase(Id);
        for (size_t I = 0; I < B.Entries.size(); ++I) {
          const TStoredEntry &E = B.Entries[I];
          const std::string Values[12] = {BlockId, std::to_string(I), Quoted(E.Entry), Quoted(E.Digit),
                                          E.Failed ? "1" : "0", Number(E.Figures[0]), Number(E.Figures[1]),
                                          Number(E.Figures[2]), Number(E.Total), Number(E.IntervalPercent),
                                          E.Passed ? "1" : "0", Quoted(E.Detail)};
          for (int C = 0; C < 12; ++C) Columns[static_cast<size_t>(C)] += (First ? "" : ",") + Values[C];
          First = false;
        }
      }
      for (std::string &Column : Columns) Column += "}";
      if (!First) Prepared("entries_insert", Columns, "cannot write");
      Command("COMMIT", "cannot commit");
    } catch (...) {
      PQclear(PQexec(Connection, "ROLLBACK"));
      // Machines made by the rolled-back transaction are gone again.
      Machines.clear();
      throw;
    }
    return Counts;
  }

  std::vector<TStandingsBlock> LoadBlocks(const std::string &Target) override {
    std::vector<TStandingsBlock> Blocks;
    if (Version == 0) return Blocks;
    Command("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", "cannot read");
    try {
      const TResult Rows = Query(
          "SELECT b.id, b.digest, b.kind, b.stamp, b.program, b.version, b.settings, b.clock_mhz, m.target, "
          "m.processor, m.os, m.instruction_sets FROM blocks b JOIN machines m ON m.id = b.machine_id WHERE $1 = '' "
          "OR m.target = $1 ORDER BY m.target COLLATE \"C\", m.processor COLLATE \"C\", m.os COLLATE \"C\", "
          "m.instruction_sets COLLATE \"C\", b.digest COLLATE \"C\"",
          {Target}, "cannot read");
      std::vector<std::string> Ids;
      for (int R = 0; R < PQntuples(Rows.get()); ++R) {
        const auto V = [&](int C) { return std::string(PQgetvalue(Rows.get(), R, C), PQgetlength(Rows.get(), R, C)); };
        TStandingsBlock B;
        Ids.push_back(V(0));
        B.Digest = V(1);
        BlockKindNamed(V(2), B.Kind);
        B.Stamp = V(3);
        B.Program = V(4);
        B.Version = V(5);
        B.Settings = V(6);
        B.ClockMHz = std::strtod(V(7).c_str(), nullptr);
        B.Machine = {V(8), V(9), V(10), V(11)};
        Blocks.push_back(std::move(B));
      }
      // The entries in binary: a million figures need no text conversion.
      const TResult Entries = Query(
          "SELECT e.block_id, e.entry, e.digit, e.failed, e.figure1, e.figure2, e.figure3, e.total, "
          "e.interval_percent, e.passed, e.detail FROM entries e JOIN blocks b ON b.id = e.block_id JOIN machines m "
          "ON m.id = b.machine_id WHERE $1 = '' OR m.target = $1 ORDER BY e.block_id, e.position",
          {Target}, "cannot read", 1);
      // Blocks by id, to place the entries.
      std::vector<std::pair<long long, size_t>> ById;
      for (size_t I = 0; I < Ids.size(); ++I) ById.emplace_back(std::atoll(Ids[I].c_str()), I);
      std::sort(ById.begin(), ById.end());
      PGresult *Lines = Entries.get();
      const auto Text = [Lines](int R, int C) { return std::string(PQgetvalue(Lines, R, C), PQgetlength(Lines, R, C)); };
      const auto Big = [Lines](int R, int C) {
        // Network byte order, 8 or 4 bytes.
        const auto *Bytes = reinterpret_cast<const unsigned char *>(PQgetvalue(Lines, R, C));
        std::uint64_t Value = 0;
        for (int I = 0; I < PQgetlength(Lines, R, C); ++I) Value = Value << 8 | Bytes[I];
        return Value;
      };
      const auto Real = [&Big](int R, int C) {
        const std::uint64_t Bits = Big(R, C);
        double Value;
        std::memcpy(&Value, &Bits, sizeof Value);
        return Value;
      };
      for (int R = 0; R < PQntuples(Lines); ++R) {
        const long long Id = static_cast<long long>(Big(R, 0));
        const auto Found = std::lower_bound(ById.begin(), ById.end(), std::make_pair(Id, size_t(0)));
        if (Found == ById.end() || Found->first != Id) continue;
        TStoredEntry E;
        E.Entry = Text(R, 1);
        E.Digit = Text(R, 2);
        E.Failed = Big(R, 3) != 0;
        for (int F = 0; F < 3; ++F) E.Figures[F] = Real(R, 4 + F);
        E.Total = Real(R, 7);
        E.IntervalPercent = Real(R, 8);
        E.Passed = Big(R, 9) != 0;
        E.Detail = Text(R, 10);
        Blocks[Found->second].Entries.push_back(std::move(E));
      }
      Command("COMMIT", "cannot read");
    } catch (...) {
      PQclear(PQexec(Connection, "ROLLBACK"));
      throw;
    }
    return Blocks;
  }

 private:
  // The statements of an import, prepared once per connection.
  void PrepareWrites() {
    if (WritesPrepared) return;
    const std::pair<const char *, const char *> Statements[] = {
        {"machine_insert",
         "INSERT INTO machines (target, processor, os, instruction_sets) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING"},
        {"machine_select",
         "SELECT id FROM machines WHERE target = $1 AND processor = $2 AND os = $3 AND instruction_sets = $4"},
        {"blocks_insert",
         "INSERT INTO blocks (digest, machine_id, kind, stamp, program, version, settings, clock_mhz, entry_count) "
         "SELECT * FROM unnest($1::text[], $2::bigint[], $3::text[], $4::text[], $5::text[], $6::text[], $7::text[], "
         "$8::float8[], $9::integer[]) ON CONFLICT (digest) DO NOTHING RETURNING id, digest"},
        {"entries_insert",
         "INSERT INTO entries (block_id, position, entry, digit, failed, figure1, figure2, figure3, total, "
         "interval_percent, passed, detail) SELECT * FROM unnest($1::bigint[], $2::integer[], $3::text[], $4::text[], "
         "$5::integer[], $6::float8[], $7::float8[], $8::float8[], $9::float8[], $10::float8[], $11::integer[], "
         "$12::text[])"}};
    for (const auto &[Name, Sql] : Statements) {
      const TResult Result(PQprepare(Connection, Name, Sql, 0, nullptr));
      if (!Result || PQresultStatus(Result.get()) != PGRES_COMMAND_OK) Fail("cannot prepare a statement", Result.get());
    }
    WritesPrepared = true;
  }

  // The machine's id, made when it is new; known ones are not asked again.
  std::string MachineId(const TMachineDescription &M) {
    const std::vector<std::string> Fields = {M.Target, M.Processor, M.OS, M.InstructionSets};
    const std::string Key = M.Target + '\n' + M.Processor + '\n' + M.OS + '\n' + M.InstructionSets;
    const auto Known = Machines.find(Key);
    if (Known != Machines.end()) return Known->second;
    Prepared("machine_insert", Fields, "cannot write");
    const TResult Found = Prepared("machine_select", Fields, "cannot write");
    if (PQntuples(Found.get()) != 1) Fail("cannot find a machine just stored", nullptr);
    return Machines[Key] = PQgetvalue(Found.get(), 0, 0);
  }

  // An element of an array literal: quoted, with backslash and quote escaped.
  static std::string Quoted(const std::string &Text) {
    std::string Result = "\"";
    for (const char C : Text) {
      if (C == '"' || C == '\\') Result += '\\';
      Result += C;
    }
    return Result + "\"";
  }

  TResult Prepared(const char *Name, const std::vector<std::string> &Parameters, const char *What) {
    std::vector<const char *> Values;
    std::vector<int> Lengths;
    for (const std::string &P : Parameters) {
      Values.push_back(P.c_str());
      Lengths.push_back(static_cast<int>(P.size()));
    }
    TResult Result(PQexecPrepared(Connection, Name, static_cast<int>(Values.size()), Values.data(), Lengths.data(),
                                  nullptr, 0));
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK) Fail(What, Result.get());
    return Result;
  }

  // A double as text that reads back as the same double.
  static std::string Number(double Value) {
    char Text[40];
    std::snprintf(Text, sizeof Text, "%.17g", Value);
    return Text;
  }

  [[noreturn]] void Fail(const char *What, const PGresult *Result) {
    std::string Reason = Trimmed(Result ? PQresultErrorMessage(Result) : PQerrorMessage(Connection));
    const char *State = Result ? PQresultErrorField(Result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string Code = State ? State : "";
    if (Code == "55P03" || Code == "40P01") Reason = "it is locked by another process (" + Reason + ")";
    else if (Code == "25006" || Code == "42501") Reason = "it may only be read (" + Reason + ")";
    else if (Code == "53100") Reason = "the server's disk is full (" + Reason + ")";
    else if (PQstatus(Connection) != CONNECTION_OK) Reason = "the connection was lost (" + Reason + ")";
    throw EStoreError("standings store \"" + Display + "\": " + What + ": " + Reason + "; nothing of this file was stored");
  }

  void Command(const std::string &Sql, const char *What) {
    const TResult Result(PQexec(Connection, Sql.c_str()));
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK) Fail(What, Result.get());
  }

  // Format 1 asks for the result in binary.
  TResult Query(const std::string &Sql, const std::vector<std::string> &Parameters, const char *What, int Format = 0) {
    std::vector<const char *> Values;
    std::vector<int> Lengths;
    for (const std::string &P : Parameters) {
      Values.push_back(P.c_str());
      Lengths.push_back(static_cast<int>(P.size()));
    }
    TResult Result(PQexecParams(Connection, Sql.c_str(), static_cast<int>(Values.size()), nullptr, Values.data(),
                                Lengths.data(), nullptr, Format));
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK) Fail(What, Result.get());
    return Result;
  }

  int ReadVersion() {
    const TResult Exists = Query("SELECT to_regclass('schema_info') IS NOT NULL", {}, "cannot read the schema");
    if (std::strcmp(PQgetvalue(Exists.get(), 0, 0), "t") != 0) return 0;
    const TResult Read = Query("SELECT version FROM schema_info", {}, "cannot read the schema");
    if (PQntuples(Read.get()) != 1)
      throw EStoreError("standings store \"" + Display + "\": its schema version is missing");
    return std::atoi(PQgetvalue(Read.get(), 0, 0));
  }

  [[noreturn]] void RefuseNewer() {
    throw EStoreError("standings store \"" + Display + "\": its schema version " + std::to_string(Version) +
                      " is newer than this program's (" + std::to_string(StandingsSchemaVersion) +
                      "); use a newer strcomp-bench; nothing was changed");
  }

  void Migrate() {
    Command("BEGIN", "cannot begin a transaction");
    try {
      Command(std::string("SELECT pg_advisory_xact_lock(") + SchemaLockKey + ")", "cannot lock the schema");
      Version = ReadVersion();
      if (Version > StandingsSchemaVersion) RefuseNewer();
      for (const TSchemaStep &Step : SchemaSteps()) {
        if (Step.Version <= Version) continue;
        for (const std::string &Sql : StatementsFor(Step, "BIGSERIAL PRIMARY KEY")) Command(Sql, "cannot make the schema");
        Version = Step.Version;
      }
      Command("COMMIT", "cannot commit");
    } catch (...) {
      PQclear(PQexec(Connection, "ROLLBACK"));
      throw;
    }
  }

  std::string Url;
  std::string Display;
  PGconn *Connection = nullptr;
  int Version = 0;
  bool WritesPrepared = false;
  std::map<std::string, std::string> Machines;
};

}  // namespace

std::unique_ptr<TStandingsStore> OpenPostgresStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs) {
  return std::make_unique<TPostgresStore>(Url, Access, WaitMs);
}
