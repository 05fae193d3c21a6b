/*
 * Defines the fixed grid of lengths, alignments and layouts, and converts alignments and layouts
 * to labels and back. The two lists are built on first use and then shared by reference;
 * ProfilePoints combines them into 2 × 6 × 30 = 360 points.
 */
#include "harness/profile/ProfileGrid.h"

const std::vector<int> &ProfileLengths() {
  static const std::vector<int> Lengths = [] {
    std::vector<int> List;
    for (int L = 0; L <= 16; ++L) List.push_back(L);
    for (const int L : {24, 32, 48, 63, 64, 65, 96}) List.push_back(L);
    for (int L = 128; L <= 4096; L *= 2) List.push_back(L);
    return List;
  }();
  return Lengths;
}

const std::vector<TProfileAlignment> &ProfileAlignments() {
  // Points store an index into this list, so reordering it changes what a stored index means.
  static const std::vector<TProfileAlignment> Alignments = {
      {0, 0, false}, {0, 1, false}, {1, 3, false}, {7, 9, false}, {0, 15, false}, {0, -PageEndDistance, true}};
  return Alignments;
}

std::vector<TProfilePoint> ProfilePoints() {
  std::vector<TProfilePoint> Points;
  for (const TProfileLayout Layout : {TProfileLayout::Differ, TProfileLayout::Equal})
    for (int A = 0; A < static_cast<int>(ProfileAlignments().size()); ++A)
      for (const int Length : ProfileLengths()) Points.push_back({Length, Layout, A});
  return Points;
}

std::string AlignmentLabel(const TProfileAlignment &Alignment) {
  return std::to_string(Alignment.P1Offset) + ":" + std::to_string(Alignment.P2Offset);
}

int AlignmentNamed(const std::string &Label) {
  // Comparing with the labels AlignmentLabel makes keeps both directions in step.
  for (int A = 0; A < static_cast<int>(ProfileAlignments().size()); ++A)
    if (AlignmentLabel(ProfileAlignments()[A]) == Label) return A;
  return -1;
}

const char *LayoutLabel(TProfileLayout Layout) { return Layout == TProfileLayout::Differ ? "differ" : "equal"; }

// Layout is left untouched when the word is unknown.
bool LayoutNamed(const std::string &Label, TProfileLayout &Layout) {
  if (Label == "differ") Layout = TProfileLayout::Differ;
  else if (Label == "equal") Layout = TProfileLayout::Equal;
  else return false;
  return true;
}
