/*
 * Formatting adjusts the directives, then runs vsnprintf twice, once to measure and once to write.
 * Reading filters the characters before strtod sees them, and StrToFloat turns a refusal into an
 * exception. Both directions follow the current C locale.
 */
#include "base/text/Format.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

std::string Format(const char *Pattern, ...) {
  // %x is upper-case hexadecimal in this program's formats.
  std::string Directives;
  // Copies each directive through its flags, width and precision, so only a conversion letter
  // changes: "%.4x" becomes "%.4X" and 171 prints as 00AB. The second sign of "%%" is consumed
  // here too and starts no directive.
  for (const char *P = Pattern; *P != 0; ++P) {
    Directives += *P;
    if (*P != '%') continue;
    ++P;
    while (*P != 0 && std::string("-+ #0123456789.").find(*P) != std::string::npos) Directives += *P++;
    if (*P == 0) break;
    Directives += (*P == 'x') ? 'X' : *P;
  }
  va_list Args;
  va_start(Args, Pattern);
  va_list Again;
  // The measuring pass uses up Args, so the writing pass needs its own copy.
  va_copy(Again, Args);
  const int Length = std::vsnprintf(nullptr, 0, Directives.c_str(), Args);
  va_end(Args);
  std::string Result;
  if (Length > 0) {
    std::vector<char> Buffer(static_cast<size_t>(Length) + 1);
    std::vsnprintf(Buffer.data(), Buffer.size(), Directives.c_str(), Again);
    Result.assign(Buffer.data(), static_cast<size_t>(Length));
  }
  va_end(Again);
  return Result;
}

char DecimalSeparator() {
  const char *Point = std::localeconv()->decimal_point;
  return (Point != nullptr && *Point != 0) ? *Point : '.';
}

bool TryStrToFloat(const std::string &Text, double &Value) {
  size_t Begin = Text.find_first_not_of(' ');
  if (Begin == std::string::npos) return false;
  size_t End = Text.find_last_not_of(' ') + 1;
  const std::string Trimmed = Text.substr(Begin, End - Begin);
  // Only digits, one sign, the user's separator and an exponent are numbers
  // here; strtod alone would also take hexadecimal, "inf" and "nan".
  for (char C : Trimmed)
    if (!((C >= '0' && C <= '9') || C == '+' || C == '-' || C == 'e' || C == 'E' || C == DecimalSeparator()))
      return false;
  char *Stop = nullptr;
  const double Result = std::strtod(Trimmed.c_str(), &Stop);
  // Permitted characters can still form no number: "1-2" stops at the second sign and fails,
  // leaving Value untouched.
  if (Stop == Trimmed.c_str() || *Stop != 0) return false;
  Value = Result;
  return true;
}

double StrToFloat(const std::string &Text) {
  double Value = 0;
  if (!TryStrToFloat(Text, Value)) throw std::runtime_error("'" + Text + "' is not a valid floating point value");
  return Value;
}
