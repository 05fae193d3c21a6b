/*
 * Unpacks the version words of an executable's record into four numbers and a dotted text.
 * ReadVersionInfo chooses between the file and the product version of a named file; ProgramVersion
 * asks for the file version of the running program and uses the numbers, not the returned text.
 */
#include "machine/SystemInfoUnit.h"
#include "base/text/Format.h"
#include "platform/OwnExecutable.h"
#include "machine/description/VersionRecord.h"

std::string ReadVersionInfo(const std::string &FileName, bool WantProduct, TVersionNumbers &Numbers) {
  // Cleared before the read, so both early returns leave zeros and ProgramVersion then gives
  // "0.0.0".
  Numbers = TVersionNumbers{0, 0, 0, 0};
  TFixedFileInfo Record;
  switch (ReadVersionRecord(FileName, Record)) {
    case TVersionRecordStatus::NoVersionInfo: return "No version info";
    case TVersionRecordStatus::Unreadable: return std::string();
    case TVersionRecordStatus::Found: break;
  }
  const std::uint32_t High = WantProduct ? Record.ProductVersionMS : Record.FileVersionMS;
  const std::uint32_t Low = WantProduct ? Record.ProductVersionLS : Record.FileVersionLS;
  Numbers = TVersionNumbers{High >> 16, High & 0xFFFF, Low >> 16, Low & 0xFFFF};
  return Format("%d.%d.%d.%d", static_cast<int>(Numbers.Major), static_cast<int>(Numbers.Minor),
                static_cast<int>(Numbers.Release), static_cast<int>(Numbers.Build));
}

std::string ProgramVersion() {
  TVersionNumbers Numbers;
  ReadVersionInfo(OwnExecutableFileName(), false, Numbers);
  return Format("%d.%d.%d", static_cast<int>(Numbers.Major), static_cast<int>(Numbers.Minor),
                static_cast<int>(Numbers.Release));
}
