#include "candidates/loaded/LoadedCandidate.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "candidates/table/CandidateTable.h"
#include "candidates/loaded/ObjectFileCandidate.h"
#include "candidates/loaded/ExecutableCopies.h"
#include "platform/FileBytes.h"

namespace {

struct TLoaded {
  TCandidateCode Code;
  std::unique_ptr<TExecutableCopies> Copies;
  std::string Names[CodeCopyCount];
};

std::unique_ptr<TLoaded> &Current() {
  static std::unique_ptr<TLoaded> Loaded;
  return Loaded;
}

// Built-in entry names must stay unique in the list and in every report.
void RequireNewName(const std::string &Symbol) {
  // Comparing with the _a entry alone is enough to detect a built-in whose entry names are formed
  // this way.
  for (const TCandidateEntry &Entry : CandidateTable)
    if (std::string(Entry.Name) == Symbol + "_a")
      throw ECandidateRefused("\"" + Symbol + "\" is the name of a built-in candidate; rename the routine");
}

// Places the copies of Code (executable in a worker, stand-ins in the
// program); with a Probe, refuses a routine that breaks its caller's state.
std::unique_ptr<TLoaded> PlacedCopies(TCandidateCode Code, bool Executable, const TLoadProbe *Probe) {
  RequireNewName(Code.Symbol);
  auto Loaded = std::make_unique<TLoaded>();
  Loaded->Copies = std::make_unique<TExecutableCopies>(Code.Bytes, Executable);
  // A routine that breaks the registers of its caller would corrupt the
  // harness instead of failing: it is refused before it is listed.
  const std::string Broken = Probe ? (*Probe)(Code) : std::string();
  if (!Broken.empty())
    throw ECandidateRefused("\"" + Code.Symbol + "\" does not keep " + Broken + " as a candidate must");
  for (int Copy = 0; Copy < CodeCopyCount; ++Copy) Loaded->Names[Copy] = Code.Symbol + "_" + char('a' + Copy);
  Loaded->Code = std::move(Code);
  return Loaded;
}

}  // namespace

std::string LoadCandidate(const std::string &Spec, const TLoadProbe &Probe) {
  std::string File;
  std::string Symbol;
  std::error_code Ignored;
  SplitCandidateSpec(Spec, std::filesystem::exists(Spec, Ignored), File, Symbol);
  std::unique_ptr<TLoaded> Loaded;
  try {
    Loaded = PlacedCopies(ExtractCandidateCode(ReadFileBytes(File, MaxCandidateObjectBytes), Symbol), false, &Probe);
  } catch (const std::exception &Error) {
    throw std::runtime_error("Cannot load candidate \"" + File + "\": " + Error.what());
  }
  Current() = std::move(Loaded);
  return Current()->Code.Symbol;
}

void LoadCandidateCode(const TCandidateCode &Code) {
  try {
    Current() = PlacedCopies(Code, true, nullptr);
  } catch (const std::exception &Error) {
    throw std::runtime_error("Cannot load candidate \"" + Code.Symbol + "\": " + Error.what());
  }
}

const TCandidateCode &LoadedCandidateCode() { return Current()->Code; }

void UnloadCandidate() { Current().reset(); }

bool CandidateLoaded() { return Current() != nullptr; }

TStrCompFunction LoadedCopy(int Copy) {
  return reinterpret_cast<TStrCompFunction>(const_cast<void *>(Current()->Copies->Entry(Copy)));
}

// The characters belong to the loaded candidate and last until it is replaced or unloaded.
const char *LoadedCopyName(int Copy) { return Current()->Names[Copy].c_str(); }

int SandboxedCopyOf(TStrCompFunction Routine) {
  const std::unique_ptr<TLoaded> &Loaded = Current();
  if (!Loaded || Loaded->Copies->Executable()) return -1;
  for (int Copy = 0; Copy < CodeCopyCount; ++Copy)
    if (reinterpret_cast<const void *>(Routine) == Loaded->Copies->Entry(Copy)) return Copy;
  return -1;
}
