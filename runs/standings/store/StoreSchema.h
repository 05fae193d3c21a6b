#pragma once
// The schema of the standings store, one text for both engines: the steps
// that bring a store from version N-1 to N, in order. Each engine puts its
// own type for the generated key in place of "@KEY@".
//
//   machines  one row per machine (target, processor, operating system,
//             instruction sets, as the header lines describe it)
//   blocks    one row per results block, unique by digest
//   entries   one row per entry line of a block, in the block's order
//   profile_points  one row per line of a profile block, in its order
//
// Version 2 adds the ranking's place range of each entry line, and per
// block whether its places are known (false for a ranking block stored by
// version 1, which did not keep them), and the profile blocks' points; its
// entries no longer carry a foreign key to their block (the program writes
// them with their block).

#include <string>
#include <vector>

struct TSchemaStep {
  int Version;  // the version the step makes
  std::vector<std::string> Statements;
};

const std::vector<TSchemaStep> &SchemaSteps();

// The step's statements with the engine's generated-key type.
std::vector<std::string> StatementsFor(const TSchemaStep &Step, const std::string &KeyType);
