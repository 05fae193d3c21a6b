#pragma once
// The tool's 8-bit text as Qt text: every byte one character, 0x80-0xFF
// read as Latin-1.

#include <QString>
#include <string>

inline QString Latin1(const std::string &Bytes) {
  return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}
