#pragma once
// Finds a candidate routine in the bytes of an ELF32 i386 relocatable object
// (a .o file made with `gcc -m32 -c`) and decides whether its code can run
// as a copy anywhere in memory.
//
//   const TCandidateCode Code = ExtractCandidateCode(Bytes, "");  // or a symbol
//
// Pure: bytes in, code or refusal out; nothing is read from disk or run.
// The code is accepted only when it is self-contained: one function symbol
// with a size, in one executable section, with no relocation inside its
// range (a relocation means a call, global data or a jump table, none of
// which would be right in a copy).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Why an object file or its routine was refused; the message names the reason.
class ECandidateRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TCandidateCode {
  std::string Symbol;               // the routine's name in the object
  std::vector<std::uint8_t> Bytes;  // its code, exactly st_size bytes
};

// Symbol "" takes the only global function whose name starts with
// "StrComp_". Throws ECandidateRefused with one of these reasons:
// truncated file, not ELF, 64-bit object, not little-endian i386, not
// relocatable; no or several such functions; symbol missing, undefined,
// not a function, without size, outside an executable section; its code
// continued in another section; a relocation in its range (call, global
// data or jump table).
TCandidateCode ExtractCandidateCode(const std::vector<std::uint8_t> &Object, const std::string &Symbol);

// "FILE.o[:SYMBOL]" split into the file and the symbol ("" when none).
// A colon belongs to the file name when the whole text names an existing
// file, or when what follows it is empty or holds a '/'.
void SplitCandidateSpec(const std::string &Spec, bool WholeIsFile, std::string &File, std::string &Symbol);
