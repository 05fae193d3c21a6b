#include "candidates/loaded/ElfImage.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

template <class T>
bool ReadAt(const std::vector<std::uint8_t> &Image, std::uint64_t Offset, T &Value) {
  if (Offset + sizeof(T) > Image.size()) return false;
  std::memcpy(&Value, Image.data() + Offset, sizeof(T));
  return true;
}

std::string StringAt(const std::vector<std::uint8_t> &Image, std::uint64_t TableOffset,
                     std::uint64_t TableSize, std::uint32_t Index) {
  if (Index >= TableSize || TableOffset + TableSize > Image.size()) return "";
  const char *Start = reinterpret_cast<const char *>(Image.data() + TableOffset + Index);
  return std::string(Start, strnlen(Start, TableSize - Index));
}

}  // namespace

bool TElfImage::Load(const std::string &FileName) {
  Image.clear();
  SectionList.clear();
  SectionLinks.clear();
  std::ifstream File(FileName, std::ios::binary);
  if (!File) return false;
  Image.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());

  Elf32_Ehdr Header;
  if (!ReadAt(Image, 0, Header) || std::memcmp(Header.e_ident, ELFMAG, SELFMAG) != 0 ||
      Header.e_ident[EI_CLASS] != ELFCLASS32 || Header.e_shentsize != sizeof(Elf32_Shdr))
    return false;

  std::vector<Elf32_Shdr> Raw(Header.e_shnum);
  for (unsigned I = 0; I < Header.e_shnum; ++I)
    if (!ReadAt(Image, Header.e_shoff + std::uint64_t(I) * sizeof(Elf32_Shdr), Raw[I])) return false;
  if (Header.e_shstrndx >= Raw.size()) return false;
  const Elf32_Shdr &Names = Raw[Header.e_shstrndx];

  for (const Elf32_Shdr &S : Raw) {
    TElfSection Section;
    Section.Name = StringAt(Image, Names.sh_offset, Names.sh_size, S.sh_name);
    Section.Type = S.sh_type;
    Section.Address = S.sh_addr;
    Section.Offset = S.sh_offset;
    Section.Size = S.sh_size;
    SectionList.push_back(Section);
    SectionLinks.push_back(S.sh_link);
  }
  return true;
}

// The first match wins. The pointer leads into SectionList, so it ends with this object or the
// next Parse.
const TElfSection *TElfImage::FindSection(const std::string &Name) const {
  for (const TElfSection &Section : SectionList)
    if (Section.Name == Name) return &Section;
  return nullptr;
}

std::vector<std::uint8_t> TElfImage::SectionBytes(const TElfSection &Section) const {
  if (Section.Type == SHT_NOBITS || std::uint64_t(Section.Offset) + Section.Size > Image.size())
    return {};
  return std::vector<std::uint8_t>(Image.begin() + Section.Offset,
                                   Image.begin() + Section.Offset + Section.Size);
}

std::vector<TElfSymbol> TElfImage::Symbols() const {
  std::vector<TElfSymbol> Result;
  for (size_t I = 0; I < SectionList.size(); ++I) {
    const TElfSection &Table = SectionList[I];
    if (Table.Type != SHT_SYMTAB || SectionLinks[I] >= SectionList.size()) continue;
    const TElfSection &Strings = SectionList[SectionLinks[I]];
    for (std::uint32_t Offset = 0; Offset + sizeof(Elf32_Sym) <= Table.Size; Offset += sizeof(Elf32_Sym)) {
      Elf32_Sym Raw;
      if (!ReadAt(Image, std::uint64_t(Table.Offset) + Offset, Raw)) break;
      TElfSymbol Symbol;
      Symbol.Name = StringAt(Image, Strings.Offset, Strings.Size, Raw.st_name);
      Symbol.Value = Raw.st_value;
      Symbol.Size = Raw.st_size;
      Symbol.SectionIndex = Raw.st_shndx;
      Symbol.Type = ELF32_ST_TYPE(Raw.st_info);
      Result.push_back(Symbol);
    }
  }
  return Result;
}

std::optional<TElfSymbol> TElfImage::FindSymbol(const std::string &Name) const {
  for (const TElfSymbol &Symbol : Symbols())
    if (Symbol.Name == Name) return Symbol;
  return std::nullopt;
}

std::vector<std::uint8_t> TElfImage::BytesAt(std::uint32_t Address, std::uint32_t Size) const {
  for (const TElfSection &Section : SectionList) {
    // Address 0 marks a section without a place in memory, as in a relocatable object, so such
    // sections cannot answer for an address.
    if (Section.Type == SHT_NOBITS || Section.Address == 0) continue;
    // The whole range must lie in one section. With a section at address 0x1000, offset 0x200 and
    // size 0x100, four bytes at 0x1010 come from file offset 0x210.
    if (Address >= Section.Address && std::uint64_t(Address) + Size <= std::uint64_t(Section.Address) + Section.Size) {
      const std::uint64_t Offset = Section.Offset + (Address - Section.Address);
      if (Offset + Size > Image.size()) return {};
      return std::vector<std::uint8_t>(Image.begin() + Offset, Image.begin() + Offset + Size);
    }
  }
  return {};
}
