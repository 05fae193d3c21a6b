#pragma once
// The texts made from the option table (runs/cli/OptionTable.h): the text of
// --help, the man page strcomp-bench.1 and the bash completion script. The
// program prints the first; the build writes the other two with
// tools/option_docs, so none of them can fall behind the table.
//
//   std::fputs(HelpText().c_str(), stdout);

#include <string>

// Usage, the switches and options, the files written and the exit statuses,
// wrapped to 79 columns.
std::string HelpText();

// The man page in roff (man(7)) for Version ("2.7.0").
std::string ManPage(const std::string &Version);

// A bash completion script for strcomp-bench (bash-completion's helpers).
std::string BashCompletion();
