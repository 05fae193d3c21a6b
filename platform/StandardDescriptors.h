#pragma once
// The standard descriptors 0, 1 and 2, held open from the start: one the
// program was started without is opened on /dev/null, so that no socket,
// file or worker channel the program makes later takes its number (a report
// line would then go into a channel, or a results file).
//
//   HoldStandardDescriptors();                 // first thing at start-up
//   if (StandardOutputWasClosed()) ...         // a run that prints refuses to start
//
// Idempotent.

void HoldStandardDescriptors();

// Standard output was closed when the program started.
bool StandardOutputWasClosed();
