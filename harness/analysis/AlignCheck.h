#pragma once
// The alignment check of the report lines: the copies of one candidate must
// carry four different alignment digits.

#include <optional>
#include <string>
#include <vector>

// The base name of the first line found whose candidate has two copies with
// the same digit, examining every line against up to three later lines of
// the same base name; the last such line examined wins. None when no
// candidate clashes. A later line of an entry already counted (a repeated result of
// the same copy) takes no digit slot: it is the same code, not a clash.
std::optional<std::string> AlignClash(const std::vector<std::string> &Lines);
