#pragma once
// Reads a whole file into memory, opened for reading only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Throws std::runtime_error naming the file and the system's reason when it
// cannot be opened or read, when it is not a regular file, or when it is
// larger than Limit bytes.
std::vector<std::uint8_t> ReadFileBytes(const std::string &FileName, std::size_t Limit);
