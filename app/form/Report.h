#pragma once
// The report: the ordered list of 8-bit text lines the report pane shows.
// Fields are separated by single tab characters.

#include <cstdint>
#include <string>
#include <vector>

class TReport {
 public:
  void Append(const std::string &Line);
  int Count() const { return static_cast<int>(Items.size()); }
  const std::string &Line(int Index) const;
  void Delete(int Index);
  void Exchange(int I, int J);
  void Clear();
  // The lines become Lines.
  void Assign(std::vector<std::string> Lines);
  const std::vector<std::string> &All() const { return Items; }
  std::uint64_t Revision() const { return Rev; }

 private:
  std::vector<std::string> Items;
  std::uint64_t Rev = 0;
};
