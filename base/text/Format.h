#pragma once
// The one text formatter and number reader of the program. Numbers follow
// the C library locale, which start-up sets from the environment
// (setlocale(LC_ALL, "")), so the decimal separator is the user's.
//
// Format takes printf directives: %s text (const char *), %d signed decimal,
// %x hexadecimal in upper case with the precision as minimum digit count
// (zero-padded), %.1f fixed point in the user's decimal separator.

#include <string>

std::string Format(const char *Pattern, ...) __attribute__((format(printf, 1, 2)));

// The user's decimal separator.
char DecimalSeparator();

// Reads a whole text as a number in the user's format; leading and trailing
// blanks are allowed, anything else makes it fail.
bool TryStrToFloat(const std::string &Text, double &Value);

// As TryStrToFloat, but raises "'<text>' is not a valid floating point value".
double StrToFloat(const std::string &Text);
