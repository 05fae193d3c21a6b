#pragma once
// Fixed texts of the report pane commands.

// The save dialog's one file type: description, then pattern.
constexpr const char *ReportSaveFilter = "Text files (*.txt)|*.TXT";
// The print job's title, shown in the printer queue.
constexpr const char *ReportPrintTitle = "StrComp Report";
