/*
 * Prints lines of text as one job, laid out by a QTextDocument. PrintReportOnDefaultPrinter finds
 * and checks the printer and passes it to PrintReportLines, which joins the lines, divides them
 * into pages and paints one page-high slice per sheet.
 */
#include "ui/report/ReportPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>
#include <stdexcept>

#include "ui/text/Latin1Text.h"

void PrintReportLines(QPrinter &Printer, const QString &Title, const std::vector<std::string> &Lines,
                      const std::vector<int> &TabStopsPt, const QFont &Font) {
  Printer.setDocName(Title);
  Printer.setFullPage(false);

  QString Text;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I > 0) Text += QLatin1Char('\n');
    Text += Latin1(Lines[I]);
  }

  QPainter Painter;
  if (!Painter.begin(&Printer)) throw std::runtime_error("Printing failed: the printer did not start the job");

  // Lay the text out in the printer's own resolution.
  QTextDocument Document;
  // Makes the layout measure the font at the printer's resolution rather than the screen's.
  Document.documentLayout()->setPaintDevice(&Printer);
  Document.setDefaultFont(Font);
  Document.setDocumentMargin(0);
  QTextOption Option = Document.defaultTextOption();
  QList<QTextOption::Tab> Tabs;
  // Stops arrive in points, 72 to the inch: at 600 dpi a stop of 36 becomes 300 device units.
  for (int Stop : TabStopsPt) Tabs.append(QTextOption::Tab(Stop * Printer.resolution() / 72.0, QTextOption::LeftTab));
  Option.setTabs(Tabs);
  Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Document.setDefaultTextOption(Option);
  Document.setPlainText(Text);

  const QRectF Page = Printer.pageRect(QPrinter::DevicePixel);
  Document.setPageSize(Page.size());
  const int Pages = Document.pageCount();
  for (int I = 0; I < Pages; ++I) {
    // A new sheet is asked for only between pages, so the job has no blank first page.
    if (I > 0 && !Printer.newPage()) {
      Painter.end();
      throw std::runtime_error("Printing failed: the printer did not take another page");
    }
    Painter.save();
    // Shifts the document up by the pages already printed; the restore below keeps the shifts from
    // adding up.
    Painter.translate(0, -I * Page.height());
    Document.drawContents(&Painter, QRectF(0, I * Page.height(), Page.width(), Page.height()));
    Painter.restore();
  }
  // Both are checked, as the printer may report an error although the painter ended normally.
  if (!Painter.end() || Printer.printerState() == QPrinter::Error)
    throw std::runtime_error("Printing failed: the printer did not finish the job");
}

void PrintReportOnDefaultPrinter(const QString &Title, const std::vector<std::string> &Lines,
                                 const std::vector<int> &TabStopsPt, const QFont &Font) {
  const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  if (Default.isNull()) throw std::runtime_error("There is no default printer currently selected");
  QPrinter Printer(Default, QPrinter::HighResolution);
  if (!Printer.isValid()) throw std::runtime_error("Printing failed: the default printer is not valid");
  PrintReportLines(Printer, Title, Lines, TabStopsPt, Font);
}
