#include "runs/standings/store/StoreSchema.h"

#include "runs/standings/store/StandingsStore.h"

const std::vector<TSchemaStep> &SchemaSteps() {
  static const std::vector<TSchemaStep> Steps = {
      {1,
       {"CREATE TABLE schema_info (version INTEGER NOT NULL)",
        "INSERT INTO schema_info (version) VALUES (0)",
        "CREATE TABLE machines (id @KEY@, target TEXT NOT NULL, processor TEXT NOT NULL, os TEXT NOT NULL, "
        "instruction_sets TEXT NOT NULL, UNIQUE (target, processor, os, instruction_sets))",
        "CREATE TABLE blocks (id @KEY@, digest TEXT NOT NULL UNIQUE, machine_id INTEGER NOT NULL REFERENCES "
        "machines (id), kind TEXT NOT NULL, stamp TEXT NOT NULL, program TEXT NOT NULL, version TEXT NOT NULL, "
        "settings TEXT NOT NULL, clock_mhz DOUBLE PRECISION NOT NULL, entry_count INTEGER NOT NULL)",
        "CREATE INDEX blocks_machine ON blocks (machine_id)",
        "CREATE TABLE entries (block_id INTEGER NOT NULL REFERENCES blocks (id), position INTEGER NOT NULL, "
        "entry TEXT NOT NULL, digit TEXT NOT NULL, failed INTEGER NOT NULL, figure1 DOUBLE PRECISION NOT NULL, "
        "figure2 DOUBLE PRECISION NOT NULL, figure3 DOUBLE PRECISION NOT NULL, total DOUBLE PRECISION NOT NULL, "
        "interval_percent DOUBLE PRECISION NOT NULL, passed INTEGER NOT NULL, detail TEXT NOT NULL, "
        "PRIMARY KEY (block_id, position))"}},
      // The ranking's place ranges, profile blocks' points (one row per
      // line of the block), and entries without the reference to
      // their block: entries are written only with their block, in its
      // transaction, and never removed, while checking the reference row by
      // row was most of a server's cost of an import. Ranking blocks stored
      // before kept no places: they are marked, and importing one of them
      // again fills its places in.
      {2,
       {"CREATE TABLE entries_2 (block_id INTEGER NOT NULL, position INTEGER NOT NULL, entry TEXT NOT NULL, digit "
        "TEXT NOT NULL, failed INTEGER NOT NULL, figure1 DOUBLE PRECISION NOT NULL, figure2 DOUBLE PRECISION NOT "
        "NULL, figure3 DOUBLE PRECISION NOT NULL, total DOUBLE PRECISION NOT NULL, interval_percent DOUBLE PRECISION "
        "NOT NULL, passed INTEGER NOT NULL, detail TEXT NOT NULL, place_first INTEGER NOT NULL, place_last INTEGER "
        "NOT NULL, PRIMARY KEY (block_id, position))",
        "INSERT INTO entries_2 SELECT block_id, position, entry, digit, failed, figure1, figure2, figure3, total, "
        "interval_percent, passed, detail, 0, 0 FROM entries",
        "DROP TABLE entries",
        "ALTER TABLE entries_2 RENAME TO entries",
        "ALTER TABLE blocks ADD COLUMN places_known INTEGER NOT NULL DEFAULT 1",
        "UPDATE blocks SET places_known = 0 WHERE kind = 'ranking'",
        "CREATE TABLE profile_points (block_id INTEGER NOT NULL, position INTEGER NOT NULL, entry TEXT NOT NULL, "
        "failed INTEGER NOT NULL, length INTEGER NOT NULL, layout TEXT NOT NULL, alignment TEXT NOT NULL, ns DOUBLE "
        "PRECISION NOT NULL, cycles DOUBLE PRECISION NOT NULL, interval_percent DOUBLE PRECISION NOT NULL, PRIMARY "
        "KEY (block_id, position))"}},
  };
  return Steps;
}

std::vector<std::string> StatementsFor(const TSchemaStep &Step, const std::string &KeyType) {
  std::vector<std::string> Result;
  for (std::string Statement : Step.Statements) {
    for (size_t At; (At = Statement.find("@KEY@")) != std::string::npos;) Statement.replace(At, 5, KeyType);
    Result.push_back(Statement);
  }
  Result.push_back("UPDATE schema_info SET version = " + std::to_string(Step.Version));
  return Result;
}
