#include "candidates/loaded/RegisterProbe.h"

#include "harness/contract/CallingContract.h"
#include "platform/FaultGuard.h"

extern "C" unsigned ProbeRegisters(TStrCompFunction Routine, const char *P1, const char *P2);

std::string RegisterBreaches(TStrCompFunction Routine) {
  static const char *const Names[] = {"EBX", "ESI", "EDI", "EBP", "ESP"};
  static const char Strings[] = "abc\0abd\0\0\0";
  volatile unsigned Mask = 0;
  try {
    RunGuarded([&] {
      Mask = Mask | ProbeRegisters(Routine, Strings, Strings + 4);
      Mask = Mask | ProbeRegisters(Routine, Strings + 8, Strings + 8);
      Mask = Mask | ProbeRegisters(Routine, Strings + 4, Strings);
    });
    // Flags or floating-point state left changed are the validation's to
    // report; here they are only put back.
    CheckAndRestoreCallingContract();
  } catch (const EProcessorFault &) {
    // Left to the validation, which reports it as "Failed"; the guard has
    // restored the state.
  }
  std::string Broken;
  for (unsigned Bit = 0; Bit < sizeof Names / sizeof Names[0]; ++Bit)
    if (Mask & (1u << Bit)) Broken += (Broken.empty() ? "" : ", ") + std::string(Names[Bit]);
  return Broken;
}
