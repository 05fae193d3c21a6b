#pragma once
// A profile result made up for the tests of what reads or writes one (the
// block, the export, the chart): two measured entries at three points, a
// crossover between them, and an entry that failed.

#include "harness/profile/ProfileRun.h"

inline TPointEstimate SamplePoint(double Ns, double Percent, long Calls) {
  TPointEstimate At;
  At.Ns = Ns;
  At.Lower = Ns * (1 - Percent / 100);
  At.Upper = Ns * (1 + Percent / 100);
  At.Cycles = Ns * 2.5;
  At.CallsPerSample = Calls;
  At.BlockNs = {Ns * 0.99, Ns, Ns * 1.01, Ns, Ns, Ns * 1.02, Ns, Ns * 0.98, Ns, Ns};
  return At;
}

inline TProfileResult SampleProfileResult() {
  TProfileResult Result;
  Result.Points = {{0, TProfileLayout::Differ, 0}, {64, TProfileLayout::Differ, 0}, {4096, TProfileLayout::Differ, 0},
                   {64, TProfileLayout::Equal, 5}};
  TProfiledEntry Vol;
  Vol.Name = "StrComp_Vol_IA32_8_b";
  Vol.Label = "StrComp_Vol_IA32_8";
  Vol.Digit = '4';
  Vol.Points = {SamplePoint(2.5, 1.5, 16384), SamplePoint(20.125, 0.5, 6554), SamplePoint(1100, 0.25, 62),
                SamplePoint(21, 0.5, 6554)};
  TProfiledEntry Library;
  Library.Name = Library.Label = "libc_strcmp";
  Library.Digit = '0';
  Library.Points = {SamplePoint(6.25, 2, 16384), SamplePoint(9, 1, 6554), SamplePoint(240, 0.75, 62),
                    SamplePoint(9.5, 1, 6554)};
  TProfiledEntry Bad;
  Bad.Name = Bad.Label = "StrComp_Bad_1_a";
  Bad.Failed = true;
  Bad.Failure = "SIGSEGV";
  Result.Entries = {Vol, Library, Bad};
  Result.Rounds = 100;
  Result.Seconds = 60;
  Result.NominalClockHz = 2.5e9;
  Result.RunClockHz = 3e9;
  Result.ClockScale = 1.2;
  Result.ThunkMeasured = true;
  Result.ThunkNs = 2;
  Result.ThunkCycles = 5;
  Result.FloorNs = 2.25;
  return Result;
}
