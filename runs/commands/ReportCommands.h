#pragma once
// Fixed texts of the report pane commands.

// The save dialog's one file type: description, then pattern.
constexpr const char *ReportSaveFilter = "Text files (*.txt)|*.TXT";
// The print job's title, shown in the printer queue.
constexpr const char *ReportPrintTitle = "StrComp Report";
// What Clear and Close ask before they drop lines written nowhere else.
constexpr const char *UnsavedReportClearQuestion =
    "The report holds lines that are not saved anywhere. Clear them?";
constexpr const char *UnsavedReportCloseQuestion =
    "The report holds lines that are not saved anywhere. Close the window and lose them?";
