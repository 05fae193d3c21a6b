#pragma once
// The fields the analysis cuts out of a report line: the name before the
// first tab, the value after the last tab, and a name's base name.

#include <string>

// 1-based position of the first C in S; 0 when S does not contain it.
int CharPos(char C, const std::string &S);


// The text before the first tab; empty for a line without a tab.
std::string LineName(const std::string &Line);

// Whether the analysis after a benchmark ranks the line: a benchmark line
// (name, digit, three figures, total) or a failure row (name, digit,
// "Failed" and three figures), each figure a number in the user's format.
// Validation, deep validation and alignment lines are not ranked: they stay
// as they are, where they are.
bool IsRankedLine(const std::string &Line);

// The text after the last tab; the whole line when it has no tab.
std::string LineValue(const std::string &Line);

// The name without its last two characters (the underscore and the copy
// letter): "StrComp_MW_IA32_1_a" gives "StrComp_MW_IA32_1".
std::string BaseName(const std::string &Name);

// The last character of the name, 0 for an empty name.
char CopyLetter(const std::string &Name);
