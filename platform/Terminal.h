#pragma once
// Whether standard error goes to a terminal, where progress lines help the
// user; in a file or a pipe they would only clutter it.
bool StandardErrorIsTerminal();
