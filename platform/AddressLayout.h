#pragma once
// The program started again, in place, with its address space laid out
// without randomisation (the ADDR_NO_RANDOMIZE personality, as `setarch -R`
// gives it), as Google Benchmark offers for its programs: with
// randomisation every run puts its stack and heap at other addresses, so the
// strings a routine reads and the stack it pushes on stand in another
// relation in each run. bench_rank --layout fixed runs so; measured in trios
// on this machine, ranking runs came out no closer than without.
//
//   ReenterWithoutAddressRandomization(Argv);   // returns only if it cannot
//
// Returns at once when the layout is already fixed, and when the system
// refuses the personality or the program cannot be started again (the run
// then goes on as it is). Descriptors without close-on-exec stay open.

// Whether the process runs with its address space laid out without randomisation.
bool AddressRandomizationOff();

void ReenterWithoutAddressRandomization(char **Argv);
