/*
 * Checks a report's two ways out of the window, on paper and into a file. Printing goes to a PDF
 * that pdfinfo and pdftotext read back, so both tools must be installed. The save dialog is only
 * configured and queried, never opened. The fixture gives each test a fresh folder and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/CommandOutput.h"
#include "tests/ui/QtTestApplication.h"
#include "ui/report/ReportPrinting.h"
#include "ui/report/SaveDialog.h"

namespace fs = std::filesystem;

namespace {

class ReportOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before a test body creates a dialog or uses fonts.
    TestApplication();
    char Template[] = "/tmp/report_output_test.XXXXXX";
    Folder = mkdtemp(Template);
  }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

}  // namespace

TEST_F(ReportOutputTest, PrintingMakesOneTitledJobWithEveryLineOverSeveralPages) {
  std::vector<std::string> Lines;
  for (int I = 0; I < 150; ++I) Lines.push_back("StrComp_Line_" + std::to_string(I) + "_a\t" + std::to_string(I % 16) + "\t12\t34\t56\t102");
  const fs::path Pdf = Folder / "report.pdf";
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(QString::fromStdString(Pdf.string()));
  PrintReportLines(Printer, "StrComp Report", Lines, {100, 120, 150, 180, 220}, QFont("MS Sans Serif", 8));

  const std::string Info = CommandOutput("pdfinfo '" + Pdf.string() + "'");
  EXPECT_TRUE(std::regex_search(Info, std::regex("Title: +StrComp Report\n"))) << Info;
  std::smatch Pages;
  // ASSERT, because the page count is read from the match next: without one, stoi would throw on
  // an empty string.
  ASSERT_TRUE(std::regex_search(Info, Pages, std::regex("Pages: +(\\d+)\n"))) << Info;
  EXPECT_GT(std::stoi(Pages[1]), 1);
  const std::string Text = CommandOutput("pdftotext -layout '" + Pdf.string() + "' -");
  // The underscore after the number keeps entry 1 from being found in "StrComp_Line_11_a".
  for (int I = 0; I < 150; ++I)
    EXPECT_NE(Text.find("StrComp_Line_" + std::to_string(I) + "_a "), std::string::npos) << I;
}

TEST_F(ReportOutputTest, SaveDialogProposesTheNameInTheFolderAsDesigned) {
  QFileDialog Dialog;
  ConfigureSaveDialog(Dialog, "Text files (*.txt)|*.TXT", Folder.string(), "StrComp_2.7.0_Results_X.txt");
  EXPECT_EQ(Dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(Dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(Dialog.defaultSuffix().isEmpty());
  // The part before the bar becomes the label, the part behind it the pattern in parentheses.
  EXPECT_EQ(Dialog.nameFilters(), QStringList{"Text files (*.txt) (*.TXT)"});
  EXPECT_EQ(fs::path(Dialog.directory().absolutePath().toStdString()), fs::canonical(Folder));
  ASSERT_EQ(Dialog.selectedFiles().size(), 1);
  EXPECT_EQ(fs::path(Dialog.selectedFiles().first().toStdString()).filename(), "StrComp_2.7.0_Results_X.txt");
}
