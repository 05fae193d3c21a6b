#pragma once
// The spread of two benchmark results and how it is shown.

#include <stdexcept>
#include <string>

// Floating-point errors the spread raises where plain C++ would go on with
// a NaN or an infinity.
class EInvalidOp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EZeroDivide : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 100 × |A − B| ÷ ((A + B) ÷ 2) in double precision. Both 0 raises
// EInvalidOp ("Invalid floating point operation"); a zero mean of two
// different values raises EZeroDivide.
double Spread(double A, double B);

// The value text the spreads use: at most the first five characters.
std::string SpreadValueText(const std::string &Value);

// That text as a number in the user's format; 0 when it does not convert.
double SpreadValue(const std::string &ValueText);

// Fixed point with one decimal in the user's separator ("9.5"), at most
// nine significant digits.
std::string FormatSpread(double Spread);
