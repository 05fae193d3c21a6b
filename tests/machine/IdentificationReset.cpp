// Every test of this program starts from the identification state that
// program start leaves: the real processor identified once, its target
// chosen, and no stored clock rate. What one test sets up (a fake processor
// identified, a CPU record changed by hand, a clock stored) never reaches
// the next, so the tests of this machine's texts see this machine.

#include <gtest/gtest.h>

#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"

namespace {

class TIdentificationReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo &) override {
    if (!Identified) {
      IdentifyCPU();
      SelectCPUTarget();
      RealCPU = CPU;
      RealTarget = CPUTarget;
      Identified = true;
    }
    Restore();
  }
  void OnTestEnd(const ::testing::TestInfo &) override { Restore(); }

 private:
  bool Identified = false;
  TCPUInfo RealCPU{};
  TCPUTarget RealTarget{};

  void Restore() const {
    CPU = RealCPU;
    CPUTarget = RealTarget;
    ForgetProcessorClock();
  }
};

const bool Registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TIdentificationReset);
  return true;
}();

}  // namespace
