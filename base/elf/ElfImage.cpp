/*
 * Parsing is done once, up front: Parse takes over the file's bytes, then copies the section
 * headers, their names and the symbols into lists that the lookups search. The order matters,
 * since a section's range is checked before StringAt or the symbol loop relies on it. SectionBytes
 * and BytesAt copy from the kept bytes and answer an empty vector when the range does not fit.
 * Load turns a parse error into false.
 */
#include "base/elf/ElfImage.h"

#include <elf.h>

#include <fstream>
#include <iterator>

namespace {

// A name from a string table whose bytes were checked to lie in the image.
std::string StringAt(const std::vector<std::uint8_t> &Image, const TElfSection &Table, std::uint32_t Index) {
  // An index outside the table gives an empty name. Parse does not check the ranges of these two
  // section types, so their offsets must not be followed. The length is capped at the table's end:
  // index 7 in a 10-byte table reads at most 3 characters, even without a terminator.
  if (Table.Type == SHT_NOBITS || Table.Type == SHT_NULL || Index >= Table.Size) return "";
  const char *Start = reinterpret_cast<const char *>(Image.data() + Table.Offset + Index);
  return std::string(Start, strnlen(Start, Table.Size - Index));
}

}  // namespace

bool TElfImage::Load(const std::string &FileName) {
  std::ifstream File(FileName, std::ios::binary);
  if (!File) return false;
  try {
    Parse(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()));
  } catch (const EElfDamaged &) {
    return false;
  }
  return true;
}

void TElfImage::Parse(std::vector<std::uint8_t> Bytes) {
  Image = std::move(Bytes);
  SectionList.clear();
  SymbolList.clear();
  SymbolTableFound = false;

  if (Image.size() < EI_NIDENT) throw EElfDamaged("the file is truncated (shorter than an ELF header)");
  if (std::memcmp(Image.data(), ELFMAG, SELFMAG) != 0) throw EElfDamaged("it is not an ELF file");
  if (Image[EI_CLASS] != ELFCLASS32 || Image[EI_DATA] != ELFDATA2LSB)
    throw EElfDamaged("it is not a 32-bit little-endian ELF file");
  const Elf32_Ehdr Header = Read<Elf32_Ehdr>(0);
  HeaderType = Header.e_type;
  HeaderMachine = Header.e_machine;
  if (Header.e_shnum == 0 || Header.e_shentsize != sizeof(Elf32_Shdr) || Header.e_shstrndx >= Header.e_shnum)
    throw EElfDamaged("its section table is missing or damaged");

  std::vector<std::uint32_t> NameIndexes;
  for (unsigned I = 0; I < Header.e_shnum; ++I) {
    const Elf32_Shdr Raw = Read<Elf32_Shdr>(Header.e_shoff + std::uint64_t(I) * sizeof(Elf32_Shdr));
    // The sum is 64-bit so that a large offset plus size cannot wrap around and pass the test.
    // SHT_NOBITS sections take no room in the file, so their size may exceed it.
    if (Raw.sh_type != SHT_NOBITS && Raw.sh_type != SHT_NULL && std::uint64_t(Raw.sh_offset) + Raw.sh_size > Image.size())
      throw EElfDamaged("the file is truncated (a section lies past its end)");
    TElfSection Section;
    Section.Type = Raw.sh_type;
    Section.Flags = Raw.sh_flags;
    Section.Address = Raw.sh_addr;
    Section.Offset = Raw.sh_offset;
    Section.Size = Raw.sh_size;
    Section.Link = Raw.sh_link;
    Section.Info = Raw.sh_info;
    SectionList.push_back(Section);
    NameIndexes.push_back(Raw.sh_name);
  }
  // Names come from the names section, which may follow the sections it names.
  const TElfSection Names = SectionList[Header.e_shstrndx];
  for (unsigned I = 0; I < Header.e_shnum; ++I) SectionList[I].Name = StringAt(Image, Names, NameIndexes[I]);

  // The last symbol table, as a linker reads it; there is one in practice.
  const TElfSection *Table = nullptr;
  for (const TElfSection &Section : SectionList)
    if (Section.Type == SHT_SYMTAB) Table = &Section;
  if (!Table) return;
  SymbolTableFound = true;
  if (Table->Link >= SectionList.size()) throw EElfDamaged("its symbol table is damaged");
  const TElfSection &Strings = SectionList[Table->Link];
  // Whole entries only: at 16 bytes each, a 40-byte table gives two symbols and the last 8 bytes
  // are ignored.
  for (std::uint32_t Offset = 0; Offset + sizeof(Elf32_Sym) <= Table->Size; Offset += sizeof(Elf32_Sym)) {
    const Elf32_Sym Raw = Read<Elf32_Sym>(std::uint64_t(Table->Offset) + Offset);
    TElfSymbol Symbol;
    Symbol.Name = StringAt(Image, Strings, Raw.st_name);
    Symbol.Value = Raw.st_value;
    Symbol.Size = Raw.st_size;
    Symbol.SectionIndex = Raw.st_shndx;
    // st_info packs type and binding: 0x12 is type 2 (STT_FUNC) and binding 1 (STB_GLOBAL).
    Symbol.Type = ELF32_ST_TYPE(Raw.st_info);
    Symbol.Binding = ELF32_ST_BIND(Raw.st_info);
    SymbolList.push_back(Symbol);
  }
}

// The pointer leads into SectionList, so the next Parse invalidates it.
const TElfSection *TElfImage::FindSection(const std::string &Name) const {
  for (const TElfSection &Section : SectionList)
    if (Section.Name == Name) return &Section;
  return nullptr;
}

std::vector<std::uint8_t> TElfImage::SectionBytes(const TElfSection &Section) const {
  if (Section.Type == SHT_NOBITS || std::uint64_t(Section.Offset) + Section.Size > Image.size()) return {};
  return std::vector<std::uint8_t>(Image.begin() + Section.Offset, Image.begin() + Section.Offset + Section.Size);
}

std::optional<TElfSymbol> TElfImage::FindSymbol(const std::string &Name) const {
  for (const TElfSymbol &Symbol : SymbolList)
    if (Symbol.Name == Name) return Symbol;
  return std::nullopt;
}

std::vector<std::uint8_t> TElfImage::BytesAt(std::uint32_t Address, std::uint32_t Size) const {
  for (const TElfSection &Section : SectionList) {
    // Sections that are not loaded have address 0 and would otherwise match low addresses.
    if (Section.Type == SHT_NOBITS || Section.Address == 0) continue;
    if (Address >= Section.Address && std::uint64_t(Address) + Size <= std::uint64_t(Section.Address) + Section.Size) {
      // With a section at address 0x1000 and offset 0x200, address 0x1010 maps to offset 0x210.
      const std::uint64_t Offset = Section.Offset + (Address - Section.Address);
      if (Offset + Size > Image.size()) return {};
      return std::vector<std::uint8_t>(Image.begin() + Offset, Image.begin() + Offset + Size);
    }
  }
  return {};
}
