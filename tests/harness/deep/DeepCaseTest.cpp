// The cases as data: every case of every group can be laid out, and a
// case's text reads back to the same case.
#include "harness/deep/DeepCase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "harness/deep/DeepDimensions.h"

TEST(DeepCases, EveryCaseOfEveryGroupLaysOutAndItsTextReadsBack) {
  TDeepCase Case;
  for (const auto &Group : DeepGroups(2000)) {
    int Invalid = 0;
    std::string First;
    for (int I = 0; I < Group->Count(); ++I) {
      Group->Make(I, Case);
      const TDeepLayout Layout = LayOutCase(Case);
      if (!Layout.Valid && Invalid++ == 0) First = Layout.Error + ": " + CaseText(Case);
      // The text of a sample, read back, is the same case.
      if (I % 97 == 0 && Layout.Valid && Case.S[0].Bytes.size() + Case.S[1].Bytes.size() < 20000) {
        const TDeepCase Again = ParseCaseText(std::string(Group->Name()) + ": " + CaseText(Case));
        EXPECT_EQ(CaseText(Again), CaseText(Case));
        EXPECT_EQ(Again.Group, Group->Name());
      }
    }
    EXPECT_EQ(Invalid, 0) << Group->Name() << ": " << First;
  }
}

// The relations the text states are those of the memory: each offset in its
// 64 KiB block and P2 - P1 hold for the laid-out addresses, and an edge
// puts the inaccessible page right behind the last byte set.
TEST(DeepCases, LayoutKeepsOffsetsDistanceAndEdges) {
  TDeepCase Case;
  Case.S[0].Bytes = "abc";
  Case.S[0].Edge = TDeepEdge::End;
  Case.Position[0] = PositionAtPageEnd(3, 3, 0);
  Case.S[1].Bytes = "abd";
  Case.S[1].Before = "xy";
  Case.S[1].Edge = TDeepEdge::Start;
  Case.Position[1] = 3 * DeepPage - 5 * DeepBlock + 2;  // P2 below P1
  const TDeepLayout L = LayOutCase(Case);
  ASSERT_TRUE(L.Valid) << L.Error;
  EXPECT_EQ(L.P[1] - L.P[0], Case.Delta());
  EXPECT_EQ(L.P[0] % DeepBlock, Case.Position[0] % DeepBlock);
  EXPECT_EQ(L.Hi[0], L.P[0] + 3 + 2);    // terminator and the one byte after it
  EXPECT_EQ(L.Lo[1], L.P[1] - 2);        // the bytes set before it
  EXPECT_GE(L.Lo[1], DeepPage);
  const std::string Text = CaseText(Case);
  EXPECT_NE(Text.find("P2 = P1 - 331769"), std::string::npos) << Text;
  EXPECT_NE(Text.find("the page after P1 inaccessible, the page before P2 inaccessible"), std::string::npos) << Text;

  // A P2 inside P1 must be P1's suffix.
  TDeepCase Shared;
  Shared.S[0].Bytes = "hello";
  Shared.S[1].Bytes = "llo";
  Shared.Position[1] = 2;
  EXPECT_EQ(LayOutCase(Shared).SharedIn, 0);
  Shared.S[1].Bytes = "xlo";
  EXPECT_FALSE(LayOutCase(Shared).Valid);
  EXPECT_THROW(ParseCaseText("random: P1 \"a\" P2"), std::runtime_error);
}
