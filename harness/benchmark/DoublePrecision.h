#pragma once
// The x87 unit computes in extended precision; storing through a volatile
// double rounds an intermediate to double precision where the arithmetic is
// defined in doubles.

inline double AsDouble(double Value) {
  volatile double Stored = Value;
  return Stored;
}
