// The chart's model of a profile, from points made up for the purpose.
#include "harness/profile/ProfileCurves.h"

#include <gtest/gtest.h>

namespace {

const std::vector<TCurvePoint> Points = {
    {"Byte", 0, TProfileLayout::Differ, 1, 2, 1, 1},    {"Vector", 0, TProfileLayout::Differ, 1, 4, 1, 1},
    {"Byte", 64, TProfileLayout::Differ, 1, 40, 1, 1},  {"Vector", 64, TProfileLayout::Differ, 1, 10, 1, 1},
    {"Byte", 8, TProfileLayout::Differ, 1, 5, 50, 50},  {"Vector", 8, TProfileLayout::Differ, 1, 6, 1, 1},
    {"Vector", 16, TProfileLayout::Equal, 5, 7, 0, 0},  {"Byte", 16, TProfileLayout::Equal, 5, 14, 0, 0},
    {"Vector", 0, TProfileLayout::Differ, 0, 3, 0, 0}};

}  // namespace

TEST(ProfileCurves, OnePanelPerLayoutAndAlignmentWithItsCurvesBandsAndCrossovers) {
  const std::vector<TCurvePanel> Panels = ProfileCurves(Points, TCurveScale::Cost);
  ASSERT_EQ(Panels.size(), 3u);
  EXPECT_EQ(PanelTitle(Panels[0]), "differ 0:0");
  EXPECT_EQ(PanelTitle(Panels[1]), "differ 0:1");
  EXPECT_EQ(PanelTitle(Panels[2]), "equal 0:-7 (P2 at a page end)");

  const TCurvePanel &Mixed = Panels[1];
  ASSERT_EQ(Mixed.Curves.size(), 2u);
  const TCurve &Byte = Mixed.Curves[0];
  EXPECT_EQ(Byte.Name, "Byte");
  EXPECT_EQ(Byte.Lengths, (std::vector<int>{0, 8, 64}));
  EXPECT_EQ(Byte.Values, (std::vector<double>{2, 5, 40}));
  EXPECT_DOUBLE_EQ(Byte.Lower[1], 2.5);
  EXPECT_DOUBLE_EQ(Byte.Upper[1], 7.5);
  // At 8 the byte loop's wide interval still reaches the vector routine's:
  // the lead changes at 64.
  EXPECT_EQ(Mixed.Crossovers, (std::vector<int>{64}));
  // Tied at 8 only, not over the whole range: not named, but the
  // crossover lies between 8 and 64.
  EXPECT_EQ(Mixed.Winners, "0\u20138: Byte; 64: Vector (crossover 8\u201364)");
}

TEST(ProfileCurves, RelativeValuesAreTimesTheFastestOfTheirLength) {
  const std::vector<TCurvePanel> Panels = ProfileCurves(Points, TCurveScale::Relative);
  const TCurve &Byte = Panels[1].Curves[0];
  const TCurve &Vector = Panels[1].Curves[1];
  EXPECT_EQ(Byte.Values, (std::vector<double>{1, 1, 4}));
  EXPECT_EQ(Vector.Values, (std::vector<double>{2, 1.2, 1}));
  EXPECT_DOUBLE_EQ(Byte.Upper[2], 40.4 / 10);
  EXPECT_EQ(Panels[2].Curves[1].Values, (std::vector<double>{2}));
  EXPECT_TRUE(ProfileCurves({}, TCurveScale::Cost).empty());
}

// A band reaches as far as each of its sides: the one above only, so the
// slower routine whose figure lies beyond the faster's upper side is
// beaten, where a band of the wider side on both would tie them.
TEST(ProfileCurves, ABandReachesAsFarAsEachOfItsSides) {
  const std::vector<TCurvePoint> Lopsided = {{"Fast", 0, TProfileLayout::Differ, 0, 10, 5, 0},
                                             {"Slow", 0, TProfileLayout::Differ, 0, 10.8, 6, 0}};
  const TCurvePanel Panel = ProfileCurves(Lopsided, TCurveScale::Cost).at(0);
  EXPECT_EQ(Panel.Winners, "0: Fast");
  EXPECT_DOUBLE_EQ(Panel.Curves[1].Lower[0], 10.8);
  EXPECT_DOUBLE_EQ(Panel.Curves[1].Upper[0], 10.8 * 1.06);
  std::vector<TCurvePoint> Symmetric = Lopsided;
  for (TCurvePoint &Point : Symmetric) Point.BelowPercent = Point.AbovePercent;
  EXPECT_EQ(ProfileCurves(Symmetric, TCurveScale::Cost).at(0).Winners, "0: tied Fast, Slow");
}
