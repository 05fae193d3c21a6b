#pragma once
// The program's one reader of 32-bit ELF files: the header, the section
// table, the symbol table and the bytes behind a section or an address.
// It reads; deciding what the contents mean is its callers' job (the version
// record of an executable, the placement proof of the candidate copies, the
// object-file loader).
//
//   TElfImage Image;
//   if (Image.Load(FileName)) { const auto Main = Image.FindSymbol("main"); ... }
//
// Parse checks every offset against the file's size and throws EElfDamaged
// with the reason; Load reads a file and answers false for any such reason.

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Why bytes are not a readable 32-bit ELF file (or are cut short).
class EElfDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TElfSection {
  std::string Name;
  std::uint32_t Type = 0;   // SHT_PROGBITS, SHT_SYMTAB, ...
  std::uint32_t Flags = 0;  // SHF_EXECINSTR, ...
  std::uint32_t Address = 0;
  std::uint32_t Offset = 0;
  std::uint32_t Size = 0;
  std::uint32_t Link = 0;
  std::uint32_t Info = 0;
};

struct TElfSymbol {
  std::string Name;
  std::uint32_t Value = 0;
  std::uint32_t Size = 0;
  std::uint16_t SectionIndex = 0;
  std::uint8_t Type = 0;     // STT_FUNC, STT_OBJECT, ...
  std::uint8_t Binding = 0;  // STB_LOCAL, STB_GLOBAL, STB_WEAK
};

class TElfImage {
 public:
  // Reads and parses the file; false when it cannot be read or is no
  // readable 32-bit ELF file.
  bool Load(const std::string &FileName);

  // Parses bytes already in memory. Throws EElfDamaged: shorter than a
  // header, no ELF magic, not 32-bit little-endian, a section table that is
  // missing or damaged, a section or table that lies past the end of the
  // bytes, a symbol table whose string table does not exist.
  void Parse(std::vector<std::uint8_t> Bytes);

  std::uint16_t FileType() const { return HeaderType; }  // ET_REL, ET_EXEC, ...
  std::uint16_t Machine() const { return HeaderMachine; }

  const std::vector<TElfSection> &Sections() const { return SectionList; }
  const TElfSection *FindSection(const std::string &Name) const;
  std::vector<std::uint8_t> SectionBytes(const TElfSection &Section) const;

  // Whether the file has a symbol table (a stripped one has none), and its
  // symbols in table order, so a relocation's symbol index selects one.
  bool HasSymbolTable() const { return SymbolTableFound; }
  const std::vector<TElfSymbol> &Symbols() const { return SymbolList; }
  std::optional<TElfSymbol> FindSymbol(const std::string &Name) const;

  // The file's bytes behind a virtual address, from the section holding it.
  std::vector<std::uint8_t> BytesAt(std::uint32_t Address, std::uint32_t Size) const;

  // A structure at a file offset; throws EElfDamaged when it lies past the end.
  template <class T>
  T Read(std::uint64_t Offset) const {
    if (Offset + sizeof(T) > Image.size()) throw EElfDamaged("the file is truncated (it ends inside its ELF structures)");
    T Value;
    std::memcpy(&Value, Image.data() + Offset, sizeof(T));
    return Value;
  }

 private:
  std::vector<std::uint8_t> Image;
  std::uint16_t HeaderType = 0;
  std::uint16_t HeaderMachine = 0;
  std::vector<TElfSection> SectionList;
  bool SymbolTableFound = false;
  std::vector<TElfSymbol> SymbolList;
};
