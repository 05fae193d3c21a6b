#pragma once
// The digest that names a stored block: SHA-256 of its bytes, as 64
// lower-case hexadecimal digits. A block imported twice has the same digest
// and is stored once.
//
//   const std::string Digest = Sha256Hex(JoinTextLines(BlockLines));

#include <string>

std::string Sha256Hex(const std::string &Bytes);
