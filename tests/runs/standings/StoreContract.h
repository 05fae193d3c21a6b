#pragma once
// The tests every engine of the standings store passes (StoreContract.cpp),
// run on SQLite in the quick tests and on PostgreSQL in the slow ones.

#include <functional>
#include <string>

#include <gtest/gtest.h>

struct TStoreEngine {
  const char *Name;
  // A fresh, empty store's URL.
  std::function<std::string()> NewStore;
  // Writes a schema version into a store, as a later program would.
  std::function<void(const std::string &Url, int Version)> SetSchemaVersion;
  // Makes the fresh store at Url the one version 1 of the program made
  // from AMD_F25_M1/ranking-1.txt, AMD_F25_M1/validation-1.txt and the
  // ranking file of AMD_F26_M2/places (fixtures/stores/).
  std::function<void(const std::string &Url)> MakeVersionOneStore;
};

class StoreContract : public ::testing::TestWithParam<TStoreEngine> {};

// Results files made from the real ranking: Blocks blocks of a machine of
// its own (Machine in the processor text), each block with another stamp.
std::string VariantFile(const std::string &Folder, int Machine, int Blocks);
