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
