#include "candidates/loaded/ObjectFileCandidate.h"

#include <elf.h>

#include <cstring>

#include "harness/text/Format.h"

namespace {

constexpr const char *CandidatePrefix = "StrComp_";
constexpr const char *Compile32 = "compile or assemble it with -m32";

[[noreturn]] void Refuse(const std::string &Reason) { throw ECandidateRefused(Reason); }

// The object's bytes with bounds checked on every read: any read past the
// end means the file was cut short.
class TObjectBytes {
 public:
  explicit TObjectBytes(const std::vector<std::uint8_t> &Bytes) : Data(Bytes) {}

  template <class T>
  T Read(std::uint64_t Offset) const {
    if (Offset + sizeof(T) > Data.size()) Refuse("the file is truncated (it ends inside its ELF structures)");
    T Value;
    std::memcpy(&Value, Data.data() + Offset, sizeof(T));
    return Value;
  }

  void RequireRange(std::uint64_t Offset, std::uint64_t Size) const {
    if (Offset + Size > Data.size()) Refuse("the file is truncated (a section lies past its end)");
  }

  std::string StringAt(const Elf32_Shdr &Table, std::uint32_t Index) const {
    // Only tables whose bytes were checked to lie in the file.
    if (Table.sh_type == SHT_NOBITS || Table.sh_type == SHT_NULL || Index >= Table.sh_size) return "";
    const char *Start = reinterpret_cast<const char *>(Data.data() + Table.sh_offset + Index);
    return std::string(Start, strnlen(Start, Table.sh_size - Index));
  }

  const std::uint8_t *At(std::uint64_t Offset) const { return Data.data() + Offset; }

 private:
  const std::vector<std::uint8_t> &Data;
};

struct TObject {
  std::vector<Elf32_Shdr> Sections;
  std::vector<std::string> SectionNames;
  std::vector<Elf32_Sym> Symbols;
  std::vector<std::string> SymbolNames;
};

Elf32_Ehdr ReadHeader(const TObjectBytes &Bytes, std::size_t Size) {
  if (Size < EI_NIDENT) Refuse("the file is truncated (shorter than an ELF header)");
  unsigned char Ident[EI_NIDENT];
  std::memcpy(Ident, Bytes.At(0), EI_NIDENT);
  if (std::memcmp(Ident, ELFMAG, SELFMAG) != 0) Refuse("it is not an ELF object file");
  if (Ident[EI_CLASS] == ELFCLASS64) Refuse(std::string("it is a 64-bit object; ") + Compile32);
  if (Ident[EI_CLASS] != ELFCLASS32 || Ident[EI_DATA] != ELFDATA2LSB)
    Refuse(std::string("it is not a 32-bit little-endian ELF object; ") + Compile32);
  const Elf32_Ehdr Header = Bytes.Read<Elf32_Ehdr>(0);
  if (Header.e_machine != EM_386) Refuse(std::string("it is not i386 code; ") + Compile32);
  if (Header.e_type != ET_REL)
    Refuse("it is not a relocatable object (.o); give the file of `gcc -m32 -c`, not a program or library");
  if (Header.e_shnum == 0 || Header.e_shentsize != sizeof(Elf32_Shdr) || Header.e_shstrndx >= Header.e_shnum)
    Refuse("its section table is missing or damaged");
  return Header;
}

TObject ReadObject(const std::vector<std::uint8_t> &Data) {
  const TObjectBytes Bytes(Data);
  const Elf32_Ehdr Header = ReadHeader(Bytes, Data.size());
  TObject Object;
  for (unsigned I = 0; I < Header.e_shnum; ++I) {
    const Elf32_Shdr Section = Bytes.Read<Elf32_Shdr>(Header.e_shoff + std::uint64_t(I) * sizeof(Elf32_Shdr));
    if (Section.sh_type != SHT_NOBITS && Section.sh_type != SHT_NULL)
      Bytes.RequireRange(Section.sh_offset, Section.sh_size);
    Object.Sections.push_back(Section);
  }
  const Elf32_Shdr &Names = Object.Sections[Header.e_shstrndx];
  for (const Elf32_Shdr &Section : Object.Sections) Object.SectionNames.push_back(Bytes.StringAt(Names, Section.sh_name));

  int SymbolTable = -1;
  for (size_t I = 0; I < Object.Sections.size(); ++I)
    if (Object.Sections[I].sh_type == SHT_SYMTAB) SymbolTable = static_cast<int>(I);
  if (SymbolTable < 0) Refuse("it has no symbol table (was it stripped?)");
  const Elf32_Shdr &Table = Object.Sections[SymbolTable];
  if (Table.sh_link >= Object.Sections.size()) Refuse("its symbol table is damaged");
  const Elf32_Shdr &Strings = Object.Sections[Table.sh_link];
  for (std::uint32_t Offset = 0; Offset + sizeof(Elf32_Sym) <= Table.sh_size; Offset += sizeof(Elf32_Sym)) {
    const Elf32_Sym Symbol = Bytes.Read<Elf32_Sym>(std::uint64_t(Table.sh_offset) + Offset);
    Object.Symbols.push_back(Symbol);
    Object.SymbolNames.push_back(Bytes.StringAt(Strings, Symbol.st_name));
  }
  return Object;
}

bool IsDefinedGlobalFunction(const Elf32_Sym &Symbol) {
  const int Binding = ELF32_ST_BIND(Symbol.st_info);
  return ELF32_ST_TYPE(Symbol.st_info) == STT_FUNC && (Binding == STB_GLOBAL || Binding == STB_WEAK) &&
         Symbol.st_shndx != SHN_UNDEF;
}

size_t ChooseSymbol(const TObject &Object, const std::string &Wanted) {
  if (!Wanted.empty()) {
    for (size_t I = 0; I < Object.Symbols.size(); ++I)
      if (Object.SymbolNames[I] == Wanted && Object.Symbols[I].st_shndx != SHN_UNDEF) return I;
    for (size_t I = 0; I < Object.Symbols.size(); ++I)
      if (Object.SymbolNames[I] == Wanted) Refuse("\"" + Wanted + "\" is not defined in this file, only used");
    Refuse("it has no symbol \"" + Wanted + "\"");
  }
  std::vector<size_t> Found;
  for (size_t I = 0; I < Object.Symbols.size(); ++I)
    if (IsDefinedGlobalFunction(Object.Symbols[I]) && Object.SymbolNames[I].rfind(CandidatePrefix, 0) == 0)
      Found.push_back(I);
  if (Found.empty())
    Refuse("it has no global function whose name starts with \"StrComp_\"; name the routine as FILE.o:SYMBOL");
  if (Found.size() > 1)
    Refuse("it has several global functions named StrComp_... (\"" + Object.SymbolNames[Found[0]] + "\", \"" +
           Object.SymbolNames[Found[1]] + "\"); choose one as FILE.o:SYMBOL");
  return Found[0];
}

const char *SymbolTypeName(int Type) {
  switch (Type) {
    case STT_NOTYPE: return "a plain label";
    case STT_OBJECT: return "a data object";
    case STT_SECTION: return "a section";
    case STT_FILE: return "a file name";
    case STT_COMMON: return "a common block";
    case STT_TLS: return "thread-local data";
    default: return "not a function";
  }
}

// The entry name becomes a list item and the first field of tab-separated
// report lines, so it must be printable and of a sensible length.
void RequireUsableName(const std::string &Name) {
  if (Name.size() > 60) Refuse("the name \"" + Name.substr(0, 60) + "...\" is too long for the list (60 characters at most)");
  for (unsigned char C : Name)
    if (C <= ' ' || C == 0x7F) Refuse("the name of \"" + Name + "\" holds a blank or a control character");
}

// What a relocation inside the routine means, for the refusal message.
std::string RelocationReason(const TObject &Object, const Elf32_Rel &Relocation, std::uint32_t OwnSection,
                             std::uint32_t Start) {
  const std::uint32_t Index = ELF32_R_SYM(Relocation.r_info);
  const int Kind = ELF32_R_TYPE(Relocation.r_info);
  std::string Target = "?";
  int TargetType = STT_NOTYPE;
  std::uint32_t TargetSection = SHN_UNDEF;
  if (Index < Object.Symbols.size()) {
    const Elf32_Sym &Symbol = Object.Symbols[Index];
    TargetType = ELF32_ST_TYPE(Symbol.st_info);
    TargetSection = Symbol.st_shndx;
    Target = Object.SymbolNames[Index];
    if (TargetType == STT_SECTION && TargetSection < Object.SectionNames.size())
      Target = Object.SectionNames[TargetSection];
  }
  const std::string Where = Format(" (a relocation at +0x%X)", static_cast<unsigned>(Relocation.r_offset - Start));
  const bool TargetIsCode = TargetSection < Object.Sections.size() && (Object.Sections[TargetSection].sh_flags & SHF_EXECINSTR);
  // Position-independent code sets up the global offset table to reach
  // data (a jump table, a constant, a global), and without optimisation
  // even when it reads none.
  if (Target.rfind("__x86.get_pc_thunk", 0) == 0 || Target == "_GLOBAL_OFFSET_TABLE_")
    return "its code sets up the global offset table (\"" + Target + "\")" + Where +
           " to reach data, which a copy cannot; keep tables and globals out of it, and compile with -O2 or "
           "-fno-pie (unoptimised position-independent code does this even without data)";
  if (Kind == R_386_GOTPC || Kind == R_386_GOTOFF || Kind == R_386_GOT32 || Kind == R_386_GOT32X)
    return "its code reaches data through the global offset table (\"" + Target + "\")" + Where;
  if (TargetIsCode && TargetSection != OwnSection)
    return "it lies in more than one section: it continues in \"" + Target + "\"" + Where;
  if (Kind == R_386_PLT32 || TargetType == STT_FUNC || (Kind == R_386_PC32 && TargetSection == SHN_UNDEF))
    return "it calls \"" + Target + "\"" + Where + "; a candidate calls nothing";
  if (TargetSection == OwnSection)
    return "its code holds an absolute address of itself, as a jump table does" + Where;
  return "it refers to global data or a jump table (\"" + Target + "\")" + Where;
}

}  // namespace

TCandidateCode ExtractCandidateCode(const std::vector<std::uint8_t> &Data, const std::string &Wanted) {
  const TObject Object = ReadObject(Data);
  const size_t Chosen = ChooseSymbol(Object, Wanted);
  const Elf32_Sym &Symbol = Object.Symbols[Chosen];
  const std::string &Name = Object.SymbolNames[Chosen];
  const std::string Quoted = "\"" + Name + "\"";

  if (ELF32_ST_TYPE(Symbol.st_info) != STT_FUNC)
    Refuse(Quoted + " is not a function symbol (it is " + SymbolTypeName(ELF32_ST_TYPE(Symbol.st_info)) +
           "); mark it with .type " + Name + ", @function");
  RequireUsableName(Name);
  if (Symbol.st_shndx >= Object.Sections.size())
    Refuse(Quoted + " lies in no section of the file");
  const Elf32_Shdr &Section = Object.Sections[Symbol.st_shndx];
  if (Section.sh_type != SHT_PROGBITS || !(Section.sh_flags & SHF_EXECINSTR))
    Refuse(Quoted + " does not lie in an executable code section");
  if (Symbol.st_size == 0) Refuse(Quoted + " has no size; give it one with .size " + Name + ", .-" + Name);
  if (std::uint64_t(Symbol.st_value) + Symbol.st_size > Section.sh_size)
    Refuse(Quoted + " runs past the end of its section");

  // Parts that GCC moves out of line (NAME.cold, NAME.part.N) go to sections
  // of their own; the copy would lack them.
  for (size_t I = 0; I < Object.Symbols.size(); ++I) {
    const std::string &Other = Object.SymbolNames[I];
    if (Other.size() > Name.size() && Other.compare(0, Name.size() + 1, Name + ".") == 0 &&
        ELF32_ST_TYPE(Object.Symbols[I].st_info) == STT_FUNC && Object.Symbols[I].st_shndx != Symbol.st_shndx)
      Refuse("it lies in more than one section: part of it is \"" + Other + "\"");
  }

  // Any relocation that patches a byte of the routine.
  const std::uint32_t Start = Symbol.st_value;
  const std::uint32_t End = Symbol.st_value + Symbol.st_size;
  const TObjectBytes Bytes(Data);
  for (const Elf32_Shdr &Relocations : Object.Sections) {
    if ((Relocations.sh_type != SHT_REL && Relocations.sh_type != SHT_RELA) || Relocations.sh_info != Symbol.st_shndx)
      continue;
    const std::uint32_t EntrySize = Relocations.sh_type == SHT_REL ? sizeof(Elf32_Rel) : sizeof(Elf32_Rela);
    for (std::uint32_t Offset = 0; Offset + EntrySize <= Relocations.sh_size; Offset += EntrySize) {
      const Elf32_Rel Relocation = Bytes.Read<Elf32_Rel>(std::uint64_t(Relocations.sh_offset) + Offset);
      if (Relocation.r_offset < End && std::uint64_t(Relocation.r_offset) + 4 > Start)
        Refuse(Quoted + " cannot be copied: " + RelocationReason(Object, Relocation, Symbol.st_shndx, Start));
    }
  }

  TCandidateCode Code;
  Code.Symbol = Name;
  const std::uint8_t *First = Bytes.At(std::uint64_t(Section.sh_offset) + Symbol.st_value);
  Code.Bytes.assign(First, First + Symbol.st_size);
  return Code;
}

void SplitCandidateSpec(const std::string &Spec, bool WholeIsFile, std::string &File, std::string &Symbol) {
  File = Spec;
  Symbol.clear();
  if (WholeIsFile) return;
  const std::string::size_type Colon = Spec.rfind(':');
  if (Colon == std::string::npos || Colon + 1 == Spec.size() || Spec.find('/', Colon) != std::string::npos) return;
  File = Spec.substr(0, Colon);
  Symbol = Spec.substr(Colon + 1);
}
