/*
 * Checks how a report leaves the program, on paper and through the save dialog. Printing goes into
 * a PDF file, which the command line tools pdfinfo and pdftotext read back, so both must be
 * installed. For saving, the tests cover the setup of the dialog and the choice of its folder: the
 * program's own folder, else the documents folder, else the home folder. Each test works in a
 * scratch folder of its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/CommandOutput.h"
#include "tests/ui/QtTestApplication.h"
#include "ui/report/ReportPrinting.h"
#include "ui/report/SaveDialog.h"
#include "ui/report/SaveFolder.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class ReportOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialog, the printer and the font used below need the Qt application to exist first.
    TestApplication();
  }
  TProgramFolder Scratch{"report_output_test"};
  const fs::path Folder = Scratch.Path;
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

  // The printer object is still alive here, so PrintReportLines must itself have ended the print
  // job; otherwise the PDF would not be complete yet.
  const std::string Info = CommandOutput("pdfinfo '" + Pdf.string() + "'");
  EXPECT_TRUE(std::regex_search(Info, std::regex("Title: +StrComp Report\n"))) << Info;
  std::smatch Pages;
  // An assertion, because the page count is read from the match on the next line.
  ASSERT_TRUE(std::regex_search(Info, Pages, std::regex("Pages: +(\\d+)\n"))) << Info;
  EXPECT_GT(std::stoi(Pages[1]), 1);
  const std::string Text = CommandOutput("pdftotext -layout '" + Pdf.string() + "' -");
  // The blank searched for after the name shows that the next field is set apart from it and not
  // printed against it.
  for (int I = 0; I < 150; ++I)
    EXPECT_NE(Text.find("StrComp_Line_" + std::to_string(I) + "_a "), std::string::npos) << I;
}

TEST_F(ReportOutputTest, SaveDialogProposesTheNameInTheFolderAsDesigned) {
  QFileDialog Dialog;
  ConfigureSaveDialog(Dialog, "Text files (*.txt)|*.TXT", Folder.string(), "StrComp_2.7.0_Results_X.txt");
  EXPECT_EQ(Dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(Dialog.testOption(QFileDialog::DontConfirmOverwrite));
  // With no default suffix Qt leaves a typed name as it is, without adding an extension.
  EXPECT_TRUE(Dialog.defaultSuffix().isEmpty());
  // The part after the bar becomes the pattern in Qt's form. The brackets already in the
  // description stay, so the filter shows two pairs.
  EXPECT_EQ(Dialog.nameFilters(), QStringList{"Text files (*.txt) (*.TXT)"});
  EXPECT_EQ(fs::path(Dialog.directory().absolutePath().toStdString()), fs::canonical(Folder));
  ASSERT_EQ(Dialog.selectedFiles().size(), 1);
  EXPECT_EQ(fs::path(Dialog.selectedFiles().first().toStdString()).filename(), "StrComp_2.7.0_Results_X.txt");
}

// Installed in a folder of the system (/usr/bin), the save dialogs open in
// the documents folder of the XDG user folders instead.
TEST_F(ReportOutputTest, SaveOpensInTheProgramsFolderOnlyWhenTheUserCanWriteThere) {
  const fs::path Documents = Folder / "My Documents";
  fs::create_directories(Folder / "config");
  std::ofstream(Folder / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << Documents.string() << "\"\n";
  const char *OldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may make the pointer from getenv invalid. After that OldConfig is only
  // compared with null.
  const std::string SavedConfig = OldConfig != nullptr ? OldConfig : "";
  setenv("XDG_CONFIG_HOME", (Folder / "config").c_str(), 1);

  EXPECT_EQ(SaveFolderFor(Folder.string()), Folder.string());
  // A documents folder that does not exist: the home folder.
  EXPECT_EQ(SaveFolderFor((Folder / "missing").string()), QDir::homePath().toStdString());
  // Created only now, since the check before it needs the configured folder to be missing.
  fs::create_directory(Documents);
  EXPECT_EQ(SaveFolderFor((Folder / "missing").string()), Documents.string());
  // An installed program's folder and the system's, also for the superuser,
  // who may write there.
  for (const char *System : {"/usr/bin", "/usr/local/bin", "/opt", "/", "/etc/.."})
    EXPECT_EQ(SaveFolderFor(System), Documents.string()) << System;
  // A folder without write permission (the superuser may write anywhere).
  if (geteuid() != 0) {
    fs::create_directory(Folder / "read-only");
    // Reading and entering stay allowed, so the missing write permission alone must rule the
    // folder out.
    fs::permissions(Folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SaveFolderFor((Folder / "read-only").string()), Documents.string());
    fs::permissions(Folder / "read-only", fs::perms::owner_all);
  }
  // The environment is shared by all tests of the process, so the variable gets its old value
  // back, or is removed if it was not set. The checks above are EXPECTs, so a failed one does not
  // skip this.
  OldConfig != nullptr ? setenv("XDG_CONFIG_HOME", SavedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}
