// The C library's strcmp through the yardstick's thunk passes the deep
// validation: its every case checked by sign, the contract after every call.
#include <gtest/gtest.h>

#include "candidates/yardstick/Yardstick.h"
#include "harness/deep/DeepValidation.h"

TEST(YardstickDeep, TheThunkOverTheCLibraryPassesEveryCase) {
  const TDeepVerdict Verdict = DeepValidate(LibraryStrcmpThunk, 20000);
  EXPECT_EQ(Verdict.Class, TDeepClass::Passed) << DeepClassName(Verdict.Class) << " in " << Verdict.Group << ": "
                                               << Verdict.Detail;
}

TEST(YardstickDeep, TheSameThunkOverARoutineThatAnswersEqualIsCaught) {
  EXPECT_EQ(DeepValidate(ThunkOverReturnAtOnce, 100).Class, TDeepClass::WrongOrder);
}
