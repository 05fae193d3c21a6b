#pragma once
// Text an unattended run has computed but not yet printed, written to
// standard output when the program ends abnormally: on SIGTERM, SIGINT or
// SIGHUP, and on a fault of the tool's own code.
//
//   InstallLastWords();                 // once, at the start of the run
//   SetLastWords(PendingLines);         // whenever the pending text changes
//   SetLastWords("");                   // once it has been printed
//
// The handler writes the text with one write(2) and then ends the program
// with the signal's default action, also when the signal came while a
// candidate ran with its system calls blocked. Setting the text is safe while a signal
// may arrive: the handler sees the old text or the new one, whole.

#include <string>

void InstallLastWords();
void SetLastWords(const std::string &Text);
// Writes the pending text now (async-signal-safe) and forgets it.
void WriteLastWords();
