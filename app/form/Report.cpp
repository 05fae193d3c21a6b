/*
 * Keeps the report's lines and counts their changes: every mutator raises Rev, which the report
 * pane adds to its own revision.
 */
#include "app/form/Report.h"

#include <stdexcept>
#include <utility>

namespace {
void CheckIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count)
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
}
}  // namespace

void TReport::Append(const std::string &Line) {
  Items.push_back(Line);
  ++Rev;
}

const std::string &TReport::Line(int Index) const {
  CheckIndex(Index, Count());
  return Items[Index];
}

void TReport::Delete(int Index) {
  CheckIndex(Index, Count());
  Items.erase(Items.begin() + Index);
  ++Rev;
}

void TReport::Exchange(int I, int J) {
  // Both indexes are checked before the swap, so a bad one throws with the lines and the revision
  // untouched.
  CheckIndex(I, Count());
  CheckIndex(J, Count());
  std::swap(Items[I], Items[J]);
  ++Rev;
}

void TReport::Clear() {
  Items.clear();
  ++Rev;
}

void TReport::Assign(std::vector<std::string> Lines) {
  Items = std::move(Lines);
  ++Rev;
}
