/*
 * Holds both ends of the version record: the constant placed in the program's own .fileversion
 * section, and the reader that finds that section in an ELF file and checks its signature. Both
 * use the raw bytes of TFixedFileInfo, so a changed layout also changes how executables built
 * earlier are read.
 */
#include "machine/description/VersionRecord.h"

#include <cstring>

#include "base/elf/ElfImage.h"

#ifndef STRCOMP_VERSION_BUILD
// Only the build number has a default here; the major, minor and patch macros must be defined
// elsewhere.
#define STRCOMP_VERSION_BUILD 0
#endif

// Kept by the compiler (used) and pulled from the core library into every
// executable by the linker option --undefined=StrCompFileVersionRecord.
extern "C" __attribute__((used, section(".fileversion"))) const TFixedFileInfo StrCompFileVersionRecord = {
    FixedFileInfoSignature,
    0x00010000,
    (STRCOMP_VERSION_MAJOR << 16) | STRCOMP_VERSION_MINOR,
    (STRCOMP_VERSION_PATCH << 16) | STRCOMP_VERSION_BUILD,
    (STRCOMP_VERSION_MAJOR << 16) | STRCOMP_VERSION_MINOR,
    (STRCOMP_VERSION_PATCH << 16) | STRCOMP_VERSION_BUILD,
    0x3F,  // flags mask
    0,     // flags
    0,     // operating system
    1,     // type: application
    0,     // subtype
    0,     // date
    0,
};

TVersionRecordStatus ReadVersionRecord(const std::string &FileName, TFixedFileInfo &Record) {
  // Zeroed first, so a caller gets an empty record on each return before the copy.
  std::memset(&Record, 0, sizeof Record);
  TElfImage Image;
  if (!Image.Load(FileName)) return TVersionRecordStatus::NoVersionInfo;
  const TElfSection *Section = Image.FindSection(VersionRecordSection);
  if (Section == nullptr || Section->Size == 0) return TVersionRecordStatus::NoVersionInfo;
  const std::vector<std::uint8_t> Bytes = Image.SectionBytes(*Section);
  // A longer section is accepted, and the bytes after the record are ignored.
  if (Bytes.size() < sizeof Record) return TVersionRecordStatus::Unreadable;
  std::memcpy(&Record, Bytes.data(), sizeof Record);
  if (Record.Signature != FixedFileInfoSignature) {
    std::memset(&Record, 0, sizeof Record);
    return TVersionRecordStatus::Unreadable;
  }
  return TVersionRecordStatus::Found;
}
