#pragma once
// Reads a 32-bit ELF file: its sections, its symbol table and the bytes at a
// virtual address. Used to read the version record of an executable and to
// prove the placement of the candidate copies.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TElfSection {
  std::string Name;
  std::uint32_t Type = 0;
  std::uint32_t Address = 0;
  std::uint32_t Offset = 0;
  std::uint32_t Size = 0;
};

struct TElfSymbol {
  std::string Name;
  std::uint32_t Value = 0;
  std::uint32_t Size = 0;
  std::uint16_t SectionIndex = 0;
  std::uint8_t Type = 0;  // STT_FUNC, STT_OBJECT, ...
};

class TElfImage {
 public:
  // Loads the file; false when it cannot be read or is no 32-bit ELF file.
  bool Load(const std::string &FileName);

  const std::vector<TElfSection> &Sections() const { return SectionList; }
  const TElfSection *FindSection(const std::string &Name) const;
  std::vector<std::uint8_t> SectionBytes(const TElfSection &Section) const;

  // The symbols of .symtab (empty for a stripped file).
  std::vector<TElfSymbol> Symbols() const;
  std::optional<TElfSymbol> FindSymbol(const std::string &Name) const;

  // The file's bytes behind a virtual address, from the section holding it.
  std::vector<std::uint8_t> BytesAt(std::uint32_t Address, std::uint32_t Size) const;

 private:
  std::vector<std::uint8_t> Image;
  std::vector<TElfSection> SectionList;
  std::vector<std::uint32_t> SectionLinks;
};
