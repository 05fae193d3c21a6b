#include "candidates/loaded/RegisterProbe.h"

#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"

unsigned RegisterBreachMask(TStrCompFunction Routine) {
  static const char Strings[] = "abc\0abd\0\0\0";
  volatile unsigned Mask = 0;
  try {
    RunGuarded([&] {
      ContractCallSite(Routine, Strings, Strings + 4);
      Mask = Mask | CandidateCallState.Breaches;
      ContractCallSite(Routine, Strings + 8, Strings + 8);
      Mask = Mask | CandidateCallState.Breaches;
      ContractCallSite(Routine, Strings + 4, Strings);
      Mask = Mask | CandidateCallState.Breaches;
    });
    // Flags or floating-point state left changed are the validation's to
    // report; here they are only put back.
    CheckAndRestoreCallingContract();
  } catch (const ECandidateFailure &) {
    // A fault, a system call or no return: left to the validation, which
    // reports it as "Failed"; the guard has restored the state.
  }
  return Mask;
}

std::string RegisterBreaches(TStrCompFunction Routine) {
  const unsigned Mask = RegisterBreachMask(Routine);
  return RegisterBreachNames(Mask, Mask & CALL_BREACH_FRAME ? CandidateCall::FrameWrites(true) : std::string());
}

std::string RegisterBreachNames(unsigned Mask, const std::string &Frame) {
  static const char *const Names[] = {"EBX", "ESI", "EDI", "EBP", "ESP"};
  std::string Broken;
  for (unsigned Bit = 0; Bit < sizeof Names / sizeof Names[0]; ++Bit)
    if (Mask & (1u << Bit)) Broken += (Broken.empty() ? "" : ", ") + std::string(Names[Bit]);
  if (Mask & CALL_BREACH_FRAME)
    Broken += (Broken.empty() ? "" : ", ") + std::string("its caller's frame") + (Frame.empty() ? "" : " (" + Frame + ")");
  return Broken;
}
