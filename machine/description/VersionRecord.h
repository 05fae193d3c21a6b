#pragma once
// The fixed file-information record that carries a program's version: a
// signature, file and product version words, and the descriptive words that
// follow them. The executable holds one in its ELF section ".fileversion".

#include <cstdint>
#include <string>

constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
constexpr const char *VersionRecordSection = ".fileversion";

struct TFixedFileInfo {
  std::uint32_t Signature;
  std::uint32_t StructVersion;
  std::uint32_t FileVersionMS;     // major << 16 | minor
  std::uint32_t FileVersionLS;     // release << 16 | build
  std::uint32_t ProductVersionMS;
  std::uint32_t ProductVersionLS;
  std::uint32_t FileFlagsMask;
  std::uint32_t FileFlags;
  std::uint32_t FileOS;
  std::uint32_t FileType;
  std::uint32_t FileSubtype;
  std::uint32_t FileDateMS;
  std::uint32_t FileDateLS;
};
static_assert(sizeof(TFixedFileInfo) == 52, "the record has thirteen 32-bit words");

enum class TVersionRecordStatus {
  NoVersionInfo,  // the file cannot be read, is no ELF file, or has no record section
  Unreadable,     // the section exists but holds no valid record
  Found
};

// Reads the record from the named file.
TVersionRecordStatus ReadVersionRecord(const std::string &FileName, TFixedFileInfo &Record);

// The record of this program, filled from the build's version numbers.
extern "C" const TFixedFileInfo StrCompFileVersionRecord;
