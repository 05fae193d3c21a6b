#include "harness/analysis/ReportFields.h"

int CharPos(char C, const std::string &S) {
  const std::string::size_type Position = S.find(C);
  return Position == std::string::npos ? 0 : static_cast<int>(Position) + 1;
}

bool HasFields(const std::string &Line) { return CharPos('\t', Line) > 0; }

std::string LineName(const std::string &Line) {
  const int Tab = CharPos('\t', Line);
  return Tab == 0 ? std::string() : Line.substr(0, static_cast<std::string::size_type>(Tab - 1));
}

std::string LineValue(const std::string &Line) {
  const std::string::size_type Tab = Line.rfind('\t');
  return Tab == std::string::npos ? Line : Line.substr(Tab + 1);
}

std::string BaseName(const std::string &Name) {
  return Name.size() < 2 ? std::string() : Name.substr(0, Name.size() - 2);
}

char CopyLetter(const std::string &Name) { return Name.empty() ? '\0' : Name.back(); }
