#pragma once
// The message of the error a call raises.

#include <exception>
#include <string>

// The message of the error Call raises, "" when it raises none.
template <class TCall>
std::string ErrorOf(TCall &&Call) {
  try {
    Call();
  } catch (const std::exception &Error) {
    return Error.what();
  }
  return "";
}
