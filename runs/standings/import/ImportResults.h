#pragma once
// Imports results files into a standings store: every file on its own,
// parsed whole before anything is stored, then stored in one transaction.
//
//   const TImportSummary Summary = ImportResults(*Store, {"results/", "StrComp_2.7.0_Ranking_Dothan.txt"},
//                                                [](const EResultsFileRefused &Why) { ... });
//
// A folder stands for the files named *.txt in it and its subfolders (not
// hidden ones), in name order. A file that does not parse is refused whole
// (Refused is told, nothing of it is stored) and the import goes on; an
// error of the store (EStoreError) ends the import: the files before it
// stay stored, the one under way is not.

#include <functional>
#include <string>
#include <vector>

#include "runs/standings/blocks/StandingsBlock.h"
#include "runs/standings/store/StandingsStore.h"

struct TImportSummary {
  int Files = 0;
  int Stored = 0;        // blocks
  int AlreadyThere = 0;  // blocks
  int Refused = 0;       // files
};

// The files the paths stand for.
std::vector<std::string> ImportedFiles(const std::vector<std::string> &Paths);

TImportSummary ImportResults(TStandingsStore &Store, const std::vector<std::string> &Paths,
                             const std::function<void(const EResultsFileRefused &)> &Refused);

// "3 files: 12 blocks stored, 2 already there, 1 file refused."
std::string ImportSummaryText(const TImportSummary &Summary);

// Stores the last block of a results file this program has just written
// (after -B, -V, --rank or --deep-validate with --store).
TFileImport StoreLastBlock(const std::string &StoreUrl, const std::string &FileName);
