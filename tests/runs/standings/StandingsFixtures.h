#pragma once
// The real results files the standings tests read (fixtures/<machine kind>/,
// copied unedited), and texts made from them.

#include <fstream>
#include <sstream>
#include <string>

inline std::string StandingsFixture(const std::string &Name) {
  return std::string(STANDINGS_FIXTURES) + "/" + Name;
}

inline std::string FixtureText(const std::string &Name) {
  std::ifstream File(StandingsFixture(Name), std::ios::binary);
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// Text with the first From replaced by To (the text unchanged when From is absent).
inline std::string Replaced(std::string Text, const std::string &From, const std::string &To) {
  const size_t At = Text.find(From);
  if (At != std::string::npos) Text.replace(At, From.size(), To);
  return Text;
}

inline void WriteText(const std::string &FileName, const std::string &Text) {
  std::ofstream(FileName, std::ios::binary) << Text;
}
