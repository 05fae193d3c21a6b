#pragma once
// A file's bytes as they are on disk, read and written without any line-end
// translation, for tests that compare files byte for byte.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The whole file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path &File) {
  std::ifstream In(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// Replaces the file's content with Bytes.
inline void WriteBytes(const std::filesystem::path &File, const std::string &Bytes) {
  std::ofstream(File, std::ios::binary) << Bytes;
}
