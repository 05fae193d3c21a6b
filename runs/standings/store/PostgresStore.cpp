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
#include <set>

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
  // An "@" after the first slash belongs to the path or the parameters, so such a URL has no user
  // part to shorten.
  if (At == std::string::npos || (Slash != std::string::npos && Slash < At)) return Url;
  const size_t Colon = Url.find(':', Scheme + 3);
  // A colon after the "@" introduces the port; the user then stands without a password.
  if (Colon == std::string::npos || Colon > At) return Url;
  return Url.substr(0, Colon) + Url.substr(At);
}

// libpq ends its messages with a newline and may spread them over several lines; this makes one
// line that fits inside an exception's text.
std::string Trimmed(std::string Text) {
  while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' ')) Text.pop_back();
  for (char &C : Text)
    if (C == '\n' || C == '\t') C = ' ';
  return Text;
}

// libpq's results must be released with PQclear, not delete. Held this way they are also released
// when Fail throws.
struct TResultDeleter {
  void operator()(PGresult *Result) const { PQclear(Result); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

// Owns one connection from constructor to destructor. StoreFile and LoadBlocks each run a whole
// transaction on it, so two calls must not overlap.
class TPostgresStore : public TStandingsStore {
 public:
  TPostgresStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs) : Url(Url), Display(Shown(Url)) {
    const char *Keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
    const char *Values[] = {Url.c_str(), "10", "strcomp-bench", nullptr};
    // The last argument makes libpq expand dbname as a connection URL. Keys listed after dbname
    // win over the same keys in the URL, so the timeout is 10 seconds whatever the URL says.
    Connection = PQconnectdbParams(Keys, Values, 1);
    if (Connection == nullptr || PQstatus(Connection) != CONNECTION_OK) {
      // The message belongs to the connection, so it is copied before PQfinish, which is needed
      // even after a failed attempt. A null connection means libpq had no memory for one.
      const std::string Reason = Connection ? Trimmed(PQerrorMessage(Connection)) : "out of memory";
      PQfinish(Connection);
      Connection = nullptr;
      throw EStoreError("standings store \"" + Display + "\": cannot reach it: " + Reason +
                        "; nothing was stored");
    }
    try {
      // In milliseconds, and 0 means waiting without limit. It also bounds the wait for the
      // advisory lock in Migrate; when it runs out, the server reports 55P03, which Fail words as
      // a lock held by another process.
      Command("SET lock_timeout = " + std::to_string(WaitMs), "cannot open");
      Command("SET client_min_messages = warning", "cannot open");
      if (Access == TStoreAccess::Write) {
        Migrate();
      } else {
        // Reading leaves the schema as it is. An older version is accepted, and so is 0, no schema
        // at all, for which LoadBlocks returns no blocks.
        Version = ReadVersion();
        if (Version > StandingsSchemaVersion) RefuseNewer();
      }
    } catch (...) {
      // The destructor does not run for an object whose constructor throws, so the connection has
      // to be closed here.
      PQfinish(Connection);
      throw;
    }
  }
  ~TPostgresStore() override { PQfinish(Connection); }

  std::string Name() const override { return Display; }
  int SchemaVersion() override { return Version; }

  // A file in four round trips: the transaction's start, the file's
  // machines, its blocks and the marks of blocks already there in one
  // pipeline; the entries of the new blocks through one binary COPY (its
  // start and its end); the commit. The server's cost is per statement and
  // per converted field as much as per row.
  TFileImport StoreFile(const std::vector<TStandingsBlock> &Blocks) override {
    TFileImport Counts;
    // Prepared before the transaction begins and outside the try: a failure here has nothing to
    // roll back.
    PrepareWrites();
    try {
      // Machines in one order in every process, so that two imports do not
      // wait for each other crosswise.
      std::set<std::vector<std::string>> FileMachines;
      std::vector<std::string> BlockColumns(12, "{"), Digests;
      for (size_t I = 0; I < Blocks.size(); ++I) {
        const TStandingsBlock &B = Blocks[I];
        const TMachineDescription &M = B.Machine;
        FileMachines.insert({M.Target, M.Processor, M.OS, M.InstructionSets});
        // The order must be that of the unnest parameters in blocks_insert. Texts go through
        // Quoted; the two numbers need no quotes.
        const std::string Values[12] = {Quoted(B.Digest),   Quoted(M.Target),   Quoted(M.Processor),
                                        Quoted(M.OS),       Quoted(M.InstructionSets), Quoted(BlockKindName(B.Kind)),
                                        Quoted(B.Stamp),    Quoted(B.Program),  Quoted(B.Version),
                                        Quoted(B.Settings), Number(B.ClockMHz), std::to_string(B.Entries.size())};
        for (int C = 0; C < 12; ++C) BlockColumns[static_cast<size_t>(C)] += (I ? "," : "") + Values[C];
        // Only ranking blocks are offered to places_unknown; the flag of other kinds is not
        // touched.
        if (B.Kind == TBlockKind::Ranking) Digests.push_back(Quoted(B.Digest));
      }
      for (std::string &Column : BlockColumns) Column += "}";
      std::string RankingDigests = "{";
      for (size_t I = 0; I < Digests.size(); ++I) RankingDigests += (I ? "," : "") + Digests[I];
      RankingDigests += "}";
      // The call without a statement is BEGIN. Machines must come before blocks_insert, which
      // finds machine ids by a join: a block whose machine has no row would drop out of the join
      // without an error.
      std::vector<TPipelined> Calls = {{nullptr, {}}};
      for (const std::vector<std::string> &Machine : FileMachines) Calls.push_back({"machine_insert", Machine});
      Calls.push_back({"blocks_insert", BlockColumns});
      Calls.push_back({"places_unknown", {RankingDigests}});
      std::vector<TResult> Results = Pipeline(Calls, "cannot write");
      // Counted from the end, as the number of machine calls varies. With three machines there are
      // six results: BEGIN at 0, machines at 1 to 3, new blocks at 4, unknown places at 5.
      const PGresult *New = Results[Results.size() - 2].get();
      const PGresult *Unknown = Results.back().get();
      // The digests stored now, with their ids; the others were there.
      std::map<std::string, std::string> Ids;
      // RETURNING lists only the rows really inserted, so a digest missing from this map was in
      // the store already.
      for (int R = 0; R < PQntuples(New); ++R) Ids[PQgetvalue(New, R, 1)] = PQgetvalue(New, R, 0);
      // Both row sets are collected in full before either is sent, since a COPY occupies the
      // connection until it ends.
      TCopyRows Rows, PointRows;
      size_t EntryCount = 0, PointCount = 0;
      std::vector<const TStandingsBlock *> There;
      for (const TStandingsBlock &B : Blocks) {
        const auto Id = Ids.find(B.Digest);
        if (Id == Ids.end()) {
          ++Counts.AlreadyThere;
          // Pointers into the caller's Blocks, valid for the length of this call; FillPlaces reads
          // the entries through them.
          There.push_back(&B);
          continue;
        }
        ++Counts.Stored;
        // A file holding one block twice stores it once.
        const std::int32_t BlockId = static_cast<std::int32_t>(std::atoll(Id->second.c_str()));
        // With the id gone, a second block of the same digest takes the branch above: two equal
        // blocks in a new file count as one Stored and one AlreadyThere.
        Ids.erase(Id);
        for (size_t I = 0; I < B.Entries.size(); ++I) {
          const TStoredEntry &E = B.Entries[I];
          // The count must match both the fields written below and the column list of the COPY:
          // two keys, three fields up to failed, three figures and six more make 14. Binary COPY
          // converts nothing, so each field's width must be that of its column.
          Rows.Row(14);
          Rows.Integer(BlockId);
          // The entry's index is its stored position. LoadBlocks sorts by it, and FillPlaces finds
          // the row again through it.
          Rows.Integer(static_cast<std::int32_t>(I));
          Rows.Text(E.Entry);
          Rows.Text(E.Digit);
          Rows.Integer(E.Failed);
          for (const double Figure : E.Figures) Rows.Real(Figure);
          Rows.Real(E.Total);
          Rows.Real(E.IntervalPercent);
          Rows.Integer(E.Passed);
          Rows.Text(E.Detail);
          Rows.Integer(E.PlaceFirst);
          Rows.Integer(E.PlaceLast);
        }
        for (size_t I = 0; I < B.Points.size(); ++I) {
          const TProfileLine &P = B.Points[I];
          // Ten fields, in the order of the profile_points column list below.
          PointRows.Row(10);
          PointRows.Integer(BlockId);
          PointRows.Integer(static_cast<std::int32_t>(I));
          PointRows.Text(P.Name);
          PointRows.Integer(P.Failed);
          PointRows.Integer(P.Length);
          PointRows.Text(LayoutLabel(P.Layout));
          // P.Alignment is an index into ProfileAlignments() and must be within its range. Layout
          // and alignment are stored as labels, which LoadBlocks turns back with LayoutNamed and
          // AlignmentNamed.
          PointRows.Text(AlignmentLabel(ProfileAlignments()[static_cast<size_t>(P.Alignment)]));
          PointRows.Real(P.Ns);
          PointRows.Real(P.Cycles);
          PointRows.Real(P.IntervalPercent);
          ++PointCount;
        }
        EntryCount += B.Entries.size();
      }
      if (EntryCount > 0)
        Copy("COPY entries (block_id, position, entry, digit, failed, figure1, figure2, figure3, total, "
             "interval_percent, passed, detail, place_first, place_last) FROM STDIN (FORMAT binary)",
             Rows.Finish());
      if (PointCount > 0)
        Copy("COPY profile_points (block_id, position, entry, failed, length, layout, alignment, ns, cycles, "
             "interval_percent) FROM STDIN (FORMAT binary)",
             PointRows.Finish());
      // Has to be in the same transaction as places_unknown, which has already set the flag: if
      // the fill fails, the rollback clears the flag too and a later import can try again.
      FillPlaces(There, Unknown);
      Command("COMMIT", "cannot commit");
    } catch (...) {
      // PQexec does not work in pipeline mode, so that mode is left before the ROLLBACK.
      if (PQpipelineStatus(Connection) != PQ_PIPELINE_OFF) PQexitPipelineMode(Connection);
      // Sent without Command, whose own exception would replace the one being passed on.
      PQclear(PQexec(Connection, "ROLLBACK"));
      throw;
    }
    return Counts;
  }

  std::vector<TStandingsBlock> LoadBlocks(const std::string &Target) override {
    std::vector<TStandingsBlock> Blocks;
    // Without a schema there are no tables to query.
    if (Version == 0) return Blocks;
    // All the queries below see one snapshot, so an import committed between them cannot add
    // entries whose block was not loaded.
    Command("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", "cannot read");
    try {
      // An empty Target selects every machine. COLLATE "C" sorts by bytes, which makes the order
      // independent of the database's locale.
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
        // Ids runs parallel to Blocks: Ids[K] is the database id of Blocks[K].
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
          std::string("SELECT e.block_id, e.entry, e.digit, e.failed, e.figure1, e.figure2, e.figure3, e.total, "
                      "e.interval_percent, e.passed, e.detail, ") +
              // A version 1 store, read without upgrading it, has no places.
              (Version >= 2 ? "e.place_first, e.place_last" : "0, 0") +
              " FROM entries e JOIN blocks b ON b.id = e.block_id JOIN machines m ON m.id = b.machine_id WHERE $1 = "
              "'' OR m.target = $1 ORDER BY e.block_id, e.position",
          {Target}, "cannot read", 1);
      // Blocks by id, to place the entries.
      std::vector<std::pair<long long, size_t>> ById;
      // Blocks are in order of machine and digest, not of id. Ids 7, 3, 9 become (3,1), (7,0),
      // (9,2), so an entry of block 7 leads to Blocks[0].
      for (size_t I = 0; I < Ids.size(); ++I) ById.emplace_back(std::atoll(Ids[I].c_str()), I);
      std::sort(ById.begin(), ById.end());
      PGresult *Lines = Entries.get();
      // These helpers hold Lines by reference, so pointing Lines at another result makes them read
      // that one.
      const auto Text = [&Lines](int R, int C) {
        return std::string(PQgetvalue(Lines, R, C), PQgetlength(Lines, R, C));
      };
      // The bytes 0, 0, 1, 2 give 258. A 4-byte field fills only the low half of the value;
      // callers cast it to the type they need.
      const auto Big = [&Lines](int R, int C) {
        // Network byte order, 8 or 4 bytes.
        const auto *Bytes = reinterpret_cast<const unsigned char *>(PQgetvalue(Lines, R, C));
        std::uint64_t Value = 0;
        for (int I = 0; I < PQgetlength(Lines, R, C); ++I) Value = Value << 8 | Bytes[I];
        return Value;
      };
      // A binary float8 is the eight bytes of the double itself, so the bits are copied and not
      // converted. The field must be 8 bytes wide.
      const auto Real = [&Big](int R, int C) {
        const std::uint64_t Bits = Big(R, C);
        double Value;
        std::memcpy(&Value, &Bits, sizeof Value);
        return Value;
      };
      for (int R = 0; R < PQntuples(Lines); ++R) {
        const long long Id = static_cast<long long>(Big(R, 0));
        // Index 0 makes the smallest pair possible for this id, so lower_bound stops at the id's
        // own pair if there is one, and otherwise at a greater id or the end.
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
        E.PlaceFirst = static_cast<int>(Big(R, 11));
        E.PlaceLast = static_cast<int>(Big(R, 12));
        // Rows of a block arrive by position, so appending restores the order in which the entries
        // were stored.
        Blocks[Found->second].Entries.push_back(std::move(E));
      }
      // Profile points are read only from version 2 on, like the places above.
      if (Version >= 2) {
        const TResult Points = Query(
            "SELECT p.block_id, p.entry, p.failed, p.length, p.layout, p.alignment, p.ns, p.cycles, "
            "p.interval_percent FROM profile_points p JOIN blocks b ON b.id = p.block_id JOIN machines m ON m.id = "
            "b.machine_id WHERE $1 = '' OR m.target = $1 ORDER BY p.block_id, p.position",
            {Target}, "cannot read", 1);
        // Must come before the loop: from here on Text, Big and Real read the points' result.
        Lines = Points.get();
        for (int R = 0; R < PQntuples(Lines); ++R) {
          const long long Id = static_cast<long long>(Big(R, 0));
          const auto Found = std::lower_bound(ById.begin(), ById.end(), std::make_pair(Id, size_t(0)));
          if (Found == ById.end() || Found->first != Id) continue;
          TProfileLine P;
          P.Name = Text(R, 1);
          P.Failed = Big(R, 2) != 0;
          P.Length = static_cast<int>(Big(R, 3));
          LayoutNamed(Text(R, 4), P.Layout);
          P.Alignment = AlignmentNamed(Text(R, 5));
          P.Ns = Real(R, 6);
          P.Cycles = Real(R, 7);
          P.IntervalPercent = Real(R, 8);
          Blocks[Found->second].Points.push_back(std::move(P));
        }
      }
      Command("COMMIT", "cannot read");
    } catch (...) {
      // As in StoreFile, a failing ROLLBACK must not hide the first error.
      PQclear(PQexec(Connection, "ROLLBACK"));
      throw;
    }
    return Blocks;
  }

 private:
  // The statements of an import, prepared once per connection.
  void PrepareWrites() {
    // Prepared statements last as long as the session, beyond any single transaction, and the
    // connection is never replaced, so one flag is enough.
    if (WritesPrepared) return;
    // Pipeline and Prepared refer to these by name. places_unknown sets the flag and returns the
    // block in one statement, so once an import has committed, later ones do not get the same
    // block to fill again.
    const std::pair<const char *, const char *> Statements[] = {
        {"machine_insert",
         "INSERT INTO machines (target, processor, os, instruction_sets) VALUES ($1, $2, $3, $4) ON CONFLICT DO "
         "NOTHING"},
        // The machine found by its fields: made by this transaction, or
        // before it (ON CONFLICT above waited for its maker's commit).
        {"blocks_insert",
         "INSERT INTO blocks (digest, machine_id, kind, stamp, program, version, settings, clock_mhz, entry_count) "
         "SELECT b.digest, m.id, b.kind, b.stamp, b.program, b.version, b.settings, b.clock_mhz, b.entry_count FROM "
         "unnest($1::text[], $2::text[], $3::text[], $4::text[], $5::text[], $6::text[], $7::text[], $8::text[], "
         "$9::text[], $10::text[], $11::float8[], $12::integer[]) AS b (digest, target, processor, os, sets, kind, "
         "stamp, program, version, settings, clock_mhz, entry_count) JOIN machines m ON m.target = b.target AND "
         "m.processor = b.processor AND m.os = b.os AND m.instruction_sets = b.sets ORDER BY b.digest ON CONFLICT "
         "(digest) DO NOTHING RETURNING id, digest"},
        {"places_unknown",
         "UPDATE blocks SET places_known = 1 WHERE digest = ANY ($1::text[]) AND places_known = 0 RETURNING id, "
         "digest"},
        {"places_fill",
         "UPDATE entries e SET place_first = p.first, place_last = p.last FROM unnest($1::bigint[], $2::integer[], "
         "$3::integer[], $4::integer[]) AS p (block_id, position, first, last) WHERE e.block_id = p.block_id AND "
         "e.position = p.position"}};
    for (const auto &[Name, Sql] : Statements) {
      // No parameter types are given: the server derives them from the columns and the casts in
      // the statements.
      const TResult Result(PQprepare(Connection, Name, Sql, 0, nullptr));
      if (!Result || PQresultStatus(Result.get()) != PGRES_COMMAND_OK) Fail("cannot prepare a statement", Result.get());
    }
    WritesPrepared = true;
  }

  // Rows in COPY's binary format: a header, per row its field count and
  // each field as its length and its bytes in network order, a trailer.
  class TCopyRows {
   public:
    TCopyRows() {
      // The length is explicit because the signature ends in a zero byte, which an assignment of a
      // plain C string would lose.
      Bytes.assign("PGCOPY\n\377\r\n\0", 11);
      Bytes.append(8, '\0');  // no flags, no header extension
    }
    // Exactly this many field calls must follow before the next Row or Finish; nothing here checks
    // it.
    void Row(std::int16_t Fields) { Put(static_cast<std::uint16_t>(Fields), 2); }
    void Integer(std::int32_t Value) {
      // Integer(5) appends 0, 0, 0, 4 for the length and 0, 0, 0, 5 for the value.
      Put(4, 4);
      Put(static_cast<std::uint32_t>(Value), 4);
    }
    void Real(double Value) {
      std::uint64_t Bits;
      std::memcpy(&Bits, &Value, sizeof Bits);
      Put(8, 4);
      Put(Bits, 8);
    }
    void Text(const std::string &Value) {
      // The length in front marks where the text ends, so tabs, newlines and backslashes need no
      // escaping.
      Put(Value.size(), 4);
      Bytes += Value;
    }
    const std::string &Finish() {
      // The trailer is −1 as a 16-bit number, standing where the next row would have its field
      // count. Call this once, after the last row: a second call would append another trailer.
      Put(0xFFFF, 2);
      return Bytes;
    }

   private:
    void Put(std::uint64_t Value, int Size) {
      // Highest byte first: Put(258, 4) shifts by 24, 16, 8 and 0 and appends 0, 0, 1, 2.
      for (int Shift = (Size - 1) * 8; Shift >= 0; Shift -= 8) Bytes += static_cast<char>(Value >> Shift & 0xFF);
    }
    std::string Bytes;
  };

  // Runs one COPY from start to end inside the caller's transaction. Every result has to be read
  // before the connection takes another command.
  void Copy(const char *Sql, const std::string &Data) {
    const TResult Start(PQexec(Connection, Sql));
    if (!Start || PQresultStatus(Start.get()) != PGRES_COPY_IN) Fail("cannot write", Start.get());
    // In pieces, so that libpq sends as it goes.
    constexpr size_t Piece = 1 << 18;
    // 600000 bytes go out as two pieces of 262144 and a last one of 75712.
    for (size_t At = 0; At < Data.size(); At += Piece)
      if (PQputCopyData(Connection, Data.data() + At, static_cast<int>(std::min(Piece, Data.size() - At))) != 1)
        Fail("cannot write", nullptr);
    // A null message ends the data normally; a text here would make the server fail the COPY.
    if (PQputCopyEnd(Connection, nullptr) != 1) Fail("cannot write", nullptr);
    // The COPY's own result, then the end of the command.
    TResult Done(PQgetResult(Connection));
    while (PGresult *More = PQgetResult(Connection)) PQclear(More);
    // What the server finds wrong with the rows is reported by this result, not necessarily by the
    // sending calls above.
    if (!Done || PQresultStatus(Done.get()) != PGRES_COMMAND_OK) Fail("cannot write", Done.get());
  }

  // The places of blocks already there that a version 1 store did not keep
  // (Unknown: those blocks' ids and digests, now marked as known).
  void FillPlaces(const std::vector<const TStandingsBlock *> &There, const PGresult *Unknown) {
    // The array literals for $1 to $4 of places_fill: block id, position, first and last place.
    std::vector<std::string> Columns(4, "{");
    bool First = true;
    for (int R = 0; R < PQntuples(Unknown); ++R) {
      const std::string Id = PQgetvalue(Unknown, R, 0), Digest = PQgetvalue(Unknown, R, 1);
      for (const TStandingsBlock *B : There) {
        if (B->Digest != Digest) continue;
        for (size_t I = 0; I < B->Entries.size(); ++I) {
          // PlaceFirst 0 means no place, so that row is left alone. The position sent is still the
          // index among all entries, not among those with places.
          if (B->Entries[I].PlaceFirst == 0) continue;
          const std::string Values[4] = {Id, std::to_string(I), std::to_string(B->Entries[I].PlaceFirst),
                                         std::to_string(B->Entries[I].PlaceLast)};
          // Block 7 with places (1,1), none and (2,3) gives "{7,7", "{0,2", "{1,2" and "{1,3",
          // closed after the loops.
          for (int C = 0; C < 4; ++C) Columns[static_cast<size_t>(C)] += (First ? "" : ",") + Values[C];
          First = false;
        }
        // One match is enough: a file that repeats a block would otherwise send its rows twice.
        break;
      }
    }
    for (std::string &Column : Columns) Column += "}";
    // First is still true when no place was collected, and then there is nothing to update.
    if (!First) Prepared("places_fill", Columns, "cannot write");
  }

  struct TPipelined {
    const char *Statement;  // a prepared statement; nullptr for BEGIN
    std::vector<std::string> Parameters;
  };

  // The calls sent at once and their results in order; on an error, the
  // first error after every result is read.
  std::vector<TResult> Pipeline(const std::vector<TPipelined> &Calls, const char *What) {
    // In this mode calls can be sent without waiting for the results of those before them.
    if (PQenterPipelineMode(Connection) != 1) Fail(What, nullptr);
    for (const TPipelined &Call : Calls) {
      // libpq copies the parameters when it sends, so these arrays need to live only for one turn
      // of the loop.
      std::vector<const char *> Values;
      std::vector<int> Lengths;
      for (const std::string &P : Call.Parameters) {
        Values.push_back(P.c_str());
        Lengths.push_back(static_cast<int>(P.size()));
      }
      const int Sent = Call.Statement == nullptr
                           ? PQsendQueryParams(Connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0)
                           : PQsendQueryPrepared(Connection, Call.Statement, static_cast<int>(Values.size()),
                                                 Values.data(), Lengths.data(), nullptr, 0);
      if (Sent != 1) Fail(What, nullptr);
    }
    // Marks the end of the batch and makes the server send its results. After an error the server
    // skips the remaining calls up to this point.
    if (PQpipelineSync(Connection) != 1) Fail(What, nullptr);
    std::vector<TResult> Results;
    TResult FirstError;
    for (size_t I = 0; I < Calls.size(); ++I) {
      TResult Result(PQgetResult(Connection));
      // Each call's results end with a null one.
      while (PGresult *Extra = PQgetResult(Connection)) PQclear(Extra);
      const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
      // Calls after a failed one report only that they were aborted. Leaving those out keeps the
      // error that explains the failure.
      if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK && !FirstError &&
          Status != PGRES_PIPELINE_ABORTED)
        FirstError = std::move(Result);
      Results.push_back(std::move(Result));
    }
    // The sync point has a result of its own, after those of the calls. It must be read as well,
    // since pipeline mode can be left only when no result is pending.
    const TResult Sync(PQgetResult(Connection));
    PQexitPipelineMode(Connection);
    if (FirstError || !Sync || PQresultStatus(Sync.get()) != PGRES_PIPELINE_SYNC)
      Fail(What, FirstError ? FirstError.get() : nullptr);
    return Results;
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
    // With 17 significant digits the longest finite value takes 24 characters, such as
    // -2.2250738585072014e-308, so 40 are enough.
    char Text[40];
    std::snprintf(Text, sizeof Text, "%.17g", Value);
    return Text;
  }

  [[noreturn]] void Fail(const char *What, const PGresult *Result) {
    // Without a result the connection's latest message is used. The text is copied here, while the
    // result still exists.
    std::string Reason = Trimmed(Result ? PQresultErrorMessage(Result) : PQerrorMessage(Connection));
    const char *State = Result ? PQresultErrorField(Result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string Code = State ? State : "";
    // SQLSTATE codes: 55P03 is a lock timeout and 40P01 a deadlock, 25006 a read-only transaction
    // and 42501 a missing privilege, 53100 a full disk. The state of the connection is looked at
    // only when none of them fits.
    if (Code == "55P03" || Code == "40P01") Reason = "it is locked by another process (" + Reason + ")";
    else if (Code == "25006" || Code == "42501") Reason = "it may only be read (" + Reason + ")";
    else if (Code == "53100") Reason = "the server's disk is full (" + Reason + ")";
    else if (PQstatus(Connection) != CONNECTION_OK) Reason = "the connection was lost (" + Reason + ")";
    throw EStoreError("standings store \"" + Display + "\": " + What + ": " + Reason + "; nothing of this file was stored");
  }

  void Command(const std::string &Sql, const char *What) {
    const TResult Result(PQexec(Connection, Sql.c_str()));
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    // Both statuses count as success, because the advisory lock is taken through a SELECT, which
    // returns a row.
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
    // Parameters are sent as text with their types left to the server; Format concerns only the
    // result.
    TResult Result(PQexecParams(Connection, Sql.c_str(), static_cast<int>(Values.size()), nullptr, Values.data(),
                                Lengths.data(), nullptr, Format));
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK) Fail(What, Result.get());
    return Result;
  }

  int ReadVersion() {
    // to_regclass gives null for an unknown table where a plain SELECT would fail. In Migrate such
    // a failure would abort the transaction, so an empty database is recognised this way and
    // reported as version 0.
    const TResult Exists = Query("SELECT to_regclass('schema_info') IS NOT NULL", {}, "cannot read the schema");
    if (std::strcmp(PQgetvalue(Exists.get(), 0, 0), "t") != 0) return 0;
    const TResult Read = Query("SELECT version FROM schema_info", {}, "cannot read the schema");
    // The table must hold exactly one row; no row or several is an error and not version 0.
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
      // The lock belongs to the transaction: COMMIT or ROLLBACK releases it, so there is no unlock
      // call.
      Command(std::string("SELECT pg_advisory_xact_lock(") + SchemaLockKey + ")", "cannot lock the schema");
      // Read only after the lock is held, as another process may have upgraded the schema while
      // this one waited.
      Version = ReadVersion();
      if (Version > StandingsSchemaVersion) RefuseNewer();
      for (const TSchemaStep &Step : SchemaSteps()) {
        // Steps are taken in the order given, which must be ascending. A store at version 1 skips
        // step 1 and runs the later ones; one that is up to date runs none.
        if (Step.Version <= Version) continue;
        for (const std::string &Sql : StatementsFor(Step, "BIGSERIAL PRIMARY KEY")) Command(Sql, "cannot make the schema");
        Version = Step.Version;
      }
      Command("COMMIT", "cannot commit");
    } catch (...) {
      // PostgreSQL's schema changes are transactional, so a failing step leaves the database as it
      // was before Migrate.
      PQclear(PQexec(Connection, "ROLLBACK"));
      throw;
    }
  }

  std::string Url;
  // The URL as Shown gives it; messages and Name() use this one.
  std::string Display;
  PGconn *Connection = nullptr;
  // The schema version found or made on opening; 0 when a store opened for reading has no schema.
  int Version = 0;
  bool WritesPrepared = false;
};

}  // namespace

// The caller owns the store, and with it the connection. Throws EStoreError when the server cannot
// be reached or the schema is newer than this program's.
std::unique_ptr<TStandingsStore> OpenPostgresStore(const std::string &Url, TStoreAccess Access, unsigned WaitMs) {
  return std::make_unique<TPostgresStore>(Url, Access, WaitMs);
}
