#pragma once
// Printing the report: plain text with the pane's tab stops, laid over the
// printable area page after page, as one job.

#include <QFont>
#include <QString>
#include <string>
#include <vector>

class QPrinter;

// Prints on the given printer; raises an error when the job cannot start or
// a page cannot be added or the job does not finish.
void PrintReportLines(QPrinter &Printer, const QString &Title, const std::vector<std::string> &Lines,
                      const std::vector<int> &TabStopsPt, const QFont &Font);

// The same on the default printer, without a dialog; raises an error when
// there is no default printer.
void PrintReportOnDefaultPrinter(const QString &Title, const std::vector<std::string> &Lines,
                                 const std::vector<int> &TabStopsPt, const QFont &Font);
