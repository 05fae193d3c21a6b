#include "candidates/loaded/ObjectFileCandidate.h"

#include <elf.h>

#include <cstring>

#include "base/elf/ElfImage.h"
#include "base/text/Format.h"

namespace {

constexpr const char *CandidatePrefix = "StrComp_";
constexpr const char *Compile32 = "compile or assemble it with -m32";

// Marked noreturn because callers go on as if the tested condition holds, and ChooseSymbol ends
// one branch with it instead of a return.
[[noreturn]] void Refuse(const std::string &Reason) { throw ECandidateRefused(Reason); }

// The object read through the one ELF reader; a reader's complaint (cut
// short, damaged tables) becomes the refusal. The identity checks come first
// so a 64-bit or foreign object is named as such.
TElfImage ReadObject(const std::vector<std::uint8_t> &Data) {
  if (Data.size() < EI_NIDENT) Refuse("the file is truncated (shorter than an ELF header)");
  if (std::memcmp(Data.data(), ELFMAG, SELFMAG) != 0) Refuse("it is not an ELF object file");
  if (Data[EI_CLASS] == ELFCLASS64) Refuse(std::string("it is a 64-bit object; ") + Compile32);
  if (Data[EI_CLASS] != ELFCLASS32 || Data[EI_DATA] != ELFDATA2LSB)
    Refuse(std::string("it is not a 32-bit little-endian ELF object; ") + Compile32);
  TElfImage Object;
  try {
    Object.Parse(Data);
  } catch (const EElfDamaged &Damage) {
    Refuse(Damage.what());
  }
  // Machine and file type come from the header that Parse stored, so these tests have to follow
  // it.
  if (Object.Machine() != EM_386) Refuse(std::string("it is not i386 code; ") + Compile32);
  if (Object.FileType() != ET_REL)
    Refuse("it is not a relocatable object (.o); give the file of `gcc -m32 -c`, not a program or library");
  if (!Object.HasSymbolTable()) Refuse("it has no symbol table (was it stripped?)");
  return Object;
}

// Weak functions count as global here; local ones do not, so a static helper with the prefix does
// not make the choice ambiguous.
bool IsDefinedGlobalFunction(const TElfSymbol &Symbol) {
  return Symbol.Type == STT_FUNC && (Symbol.Binding == STB_GLOBAL || Symbol.Binding == STB_WEAK) &&
         Symbol.SectionIndex != SHN_UNDEF;
}

// Returns a position in the symbol list. A name given by the user may select a symbol of any type
// or binding, which ExtractCandidateCode then checks; the search by prefix accepts global
// functions only.
size_t ChooseSymbol(const TElfImage &Object, const std::string &Wanted) {
  if (!Wanted.empty()) {
    const std::vector<TElfSymbol> &Symbols = Object.Symbols();
    for (size_t I = 0; I < Symbols.size(); ++I)
      if (Symbols[I].Name == Wanted && Symbols[I].SectionIndex != SHN_UNDEF) return I;
    // This second pass runs only when no definition was found, so an undefined entry earlier in
    // the table cannot hide a definition after it.
    for (const TElfSymbol &Symbol : Symbols)
      if (Symbol.Name == Wanted) Refuse("\"" + Wanted + "\" is not defined in this file, only used");
    Refuse("it has no symbol \"" + Wanted + "\"");
  }
  const std::vector<TElfSymbol> &Symbols = Object.Symbols();
  std::vector<size_t> Found;
  // rfind with position 0 can match only at the start of the name, so it serves as a "starts with"
  // test.
  for (size_t I = 0; I < Symbols.size(); ++I)
    if (IsDefinedGlobalFunction(Symbols[I]) && Symbols[I].Name.rfind(CandidatePrefix, 0) == 0) Found.push_back(I);
  if (Found.empty())
    Refuse("it has no global function whose name starts with \"StrComp_\"; name the routine as FILE.o:SYMBOL");
  if (Found.size() > 1)
    Refuse("it has several global functions named StrComp_... (\"" + Symbols[Found[0]].Name + "\", \"" +
           Symbols[Found[1]].Name + "\"); choose one as FILE.o:SYMBOL");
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
  // A name of 60 characters passes and one of 61 is refused. The message quotes only the first 60,
  // so it stays short itself.
  if (Name.size() > 60) Refuse("the name \"" + Name.substr(0, 60) + "...\" is too long for the list (60 characters at most)");
  // The bytes are compared as unsigned, so those from 0x80 up, as in UTF-8 names, are accepted. As
  // signed values they would be negative and count as control characters.
  for (unsigned char C : Name)
    if (C <= ' ' || C == 0x7F) Refuse("the name of \"" + Name + "\" holds a blank or a control character");
}

// What a relocation inside the routine means, for the refusal message.
std::string RelocationReason(const TElfImage &Object, const Elf32_Rel &Relocation, std::uint32_t OwnSection,
                             std::uint32_t Start) {
  // The tests below run from the most specific cause to the most general, and the first match
  // gives the message. Reordering them changes which reason the user sees, not whether the routine
  // is refused.
  const std::uint32_t Index = ELF32_R_SYM(Relocation.r_info);
  const int Kind = ELF32_R_TYPE(Relocation.r_info);
  std::string Target = "?";
  int TargetType = STT_NOTYPE;
  std::uint32_t TargetSection = SHN_UNDEF;
  const std::vector<TElfSection> &Sections = Object.Sections();
  // An index outside the symbol list leaves the target as "?" with no type and an undefined
  // section, so a message can still be formed.
  if (Index < Object.Symbols().size()) {
    const TElfSymbol &Symbol = Object.Symbols()[Index];
    TargetType = Symbol.Type;
    TargetSection = Symbol.SectionIndex;
    Target = Symbol.Name;
    // A section symbol usually has no name of its own, so the name of the section it stands for is
    // shown.
    if (TargetType == STT_SECTION && TargetSection < Sections.size()) Target = Sections[TargetSection].Name;
  }
  const std::string Where = Format(" (a relocation at +0x%X)", static_cast<unsigned>(Relocation.r_offset - Start));
  const bool TargetIsCode = TargetSection < Sections.size() && (Sections[TargetSection].Flags & SHF_EXECINSTR);
  // Position-independent code sets up the global offset table to reach
  // data (a jump table, a constant, a global), and without optimisation
  // even when it reads none.
  if (Target.rfind("__x86.get_pc_thunk", 0) == 0 || Target == "_GLOBAL_OFFSET_TABLE_")
    return "its code sets up the global offset table (\"" + Target + "\")" + Where +
           " to reach data, which a copy cannot; keep tables and globals out of it, and compile with -O2 or "
           "-fno-pie (unoptimised position-independent code does this even without data)";
  // These kinds are tested as well as the names above, because such a relocation names the data it
  // reaches and not the table itself.
  if (Kind == R_386_GOTPC || Kind == R_386_GOTOFF || Kind == R_386_GOT32 || Kind == R_386_GOT32X)
    return "its code reaches data through the global offset table (\"" + Target + "\")" + Where;
  if (TargetIsCode && TargetSection != OwnSection)
    return "it lies in more than one section: it continues in \"" + Target + "\"" + Where;
  // A PC-relative reference to an undefined symbol is reported as a call even when the symbol has
  // no type, since an undefined symbol often carries none.
  if (Kind == R_386_PLT32 || TargetType == STT_FUNC || (Kind == R_386_PC32 && TargetSection == SHN_UNDEF))
    return "it calls \"" + Target + "\"" + Where + "; a candidate calls nothing";
  // Calls to a typed function in the same section were answered above, so what reaches this point
  // is some other reference back into the routine's own section.
  if (TargetSection == OwnSection)
    return "its code holds an absolute address of itself, as a jump table does" + Where;
  return "it refers to global data or a jump table (\"" + Target + "\")" + Where;
}

}  // namespace

TCandidateCode ExtractCandidateCode(const std::vector<std::uint8_t> &Data, const std::string &Wanted) {
  const TElfImage Object = ReadObject(Data);
  const size_t Chosen = ChooseSymbol(Object, Wanted);
  const std::vector<TElfSymbol> &Symbols = Object.Symbols();
  const std::vector<TElfSection> &Sections = Object.Sections();
  const TElfSymbol &Symbol = Symbols[Chosen];
  const std::string &Name = Symbol.Name;
  const std::string Quoted = "\"" + Name + "\"";

  // This can fail only for a symbol the user named, because the search by prefix returns nothing
  // but functions.
  if (Symbol.Type != STT_FUNC)
    Refuse(Quoted + " is not a function symbol (it is " + SymbolTypeName(Symbol.Type) + "); mark it with .type " +
           Name + ", @function");
  RequireUsableName(Name);
  // Reserved indexes for absolute and common symbols are very high numbers, so in an ordinary file
  // they fail this test too instead of selecting a section.
  if (Symbol.SectionIndex >= Sections.size()) Refuse(Quoted + " lies in no section of the file");
  const TElfSection &Section = Sections[Symbol.SectionIndex];
  if (Section.Type != SHT_PROGBITS || !(Section.Flags & SHF_EXECINSTR))
    Refuse(Quoted + " does not lie in an executable code section");
  if (Symbol.Size == 0) Refuse(Quoted + " has no size; give it one with .size " + Name + ", .-" + Name);
  // In a relocatable object a symbol's value is an offset within its section, so it is compared
  // with the section size and not with an address. The sum is taken in 64 bits because two 32-bit
  // values could wrap.
  if (std::uint64_t(Symbol.Value) + Symbol.Size > Section.Size) Refuse(Quoted + " runs past the end of its section");

  // Parts that GCC moves out of line (NAME.cold, NAME.part.N) go to sections
  // of their own; the copy would lack them.
  for (const TElfSymbol &Other : Symbols) {
    // The dot is part of the comparison: for StrComp_A the symbol StrComp_A.cold matches, but
    // StrComp_AB does not. A part that lies in the same section is not refused here.
    if (Other.Name.size() > Name.size() && Other.Name.compare(0, Name.size() + 1, Name + ".") == 0 &&
        Other.Type == STT_FUNC && Other.SectionIndex != Symbol.SectionIndex)
      Refuse("it lies in more than one section: part of it is \"" + Other.Name + "\"");
  }

  // Any relocation that patches a byte of the routine.
  const std::uint32_t Start = Symbol.Value;
  // End is exclusive and cannot wrap, since the check above keeps it within the section size.
  const std::uint32_t End = Symbol.Value + Symbol.Size;
  for (const TElfSection &Relocations : Sections) {
    // For a relocation section, Info is the index of the section it patches, so tables for other
    // sections are skipped.
    if ((Relocations.Type != SHT_REL && Relocations.Type != SHT_RELA) || Relocations.Info != Symbol.SectionIndex)
      continue;
    const std::uint32_t EntrySize = Relocations.Type == SHT_REL ? sizeof(Elf32_Rel) : sizeof(Elf32_Rela);
    for (std::uint32_t Offset = 0; Offset + EntrySize <= Relocations.Size; Offset += EntrySize) {
      // Both entry kinds begin with the same offset and info fields, so the shorter structure
      // reads either one. The addend of the longer kind is not needed, but EntrySize must still
      // step over it.
      const Elf32_Rel Relocation = Object.Read<Elf32_Rel>(std::uint64_t(Relocations.Offset) + Offset);
      // The patched field is taken as 4 bytes wide, so one that begins before the routine can
      // still reach into it. With Start at 0x20, a relocation at 0x1D covers 0x20 and is refused,
      // while one at 0x1C ends just before it.
      if (Relocation.r_offset < End && std::uint64_t(Relocation.r_offset) + 4 > Start)
        Refuse(Quoted + " cannot be copied: " + RelocationReason(Object, Relocation, Symbol.SectionIndex, Start));
    }
  }

  TCandidateCode Code;
  Code.Symbol = Name;
  // Parse has checked that a section of this type lies in the file, so the bytes come back in full
  // and the range checked above fits inside them.
  const std::vector<std::uint8_t> SectionCode = Object.SectionBytes(Section);
  Code.Bytes.assign(SectionCode.begin() + Symbol.Value, SectionCode.begin() + Symbol.Value + Symbol.Size);
  return Code;
}

// The split is made at the last colon, so a:b.o:F gives the file a:b.o and the symbol F. An empty
// Symbol later makes ChooseSymbol search by prefix.
void SplitCandidateSpec(const std::string &Spec, bool WholeIsFile, std::string &File, std::string &Symbol) {
  File = Spec;
  Symbol.clear();
  if (WholeIsFile) return;
  const std::string::size_type Colon = Spec.rfind(':');
  if (Colon == std::string::npos || Colon + 1 == Spec.size() || Spec.find('/', Colon) != std::string::npos) return;
  File = Spec.substr(0, Colon);
  Symbol = Spec.substr(Colon + 1);
}
