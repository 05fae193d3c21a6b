#pragma once
// The save-file dialog of the report pane.

#include <QFileDialog>
#include <string>

// Sets a dialog up as designed: asks before overwriting, no default
// extension, the filter ("description|pattern|..."), folder and proposed name.
void ConfigureSaveDialog(QFileDialog &Dialog, const std::string &Filter, const std::string &InitialDir,
                         const std::string &FileName);

// Qt's form of a filter "description|pattern|...": "description (pattern)".
QStringList QtNameFilters(const std::string &Filter);

// Shows the dialog; false when the user cancels.
bool RunSaveDialog(QWidget *Parent, const std::string &Filter, const std::string &InitialDir,
                   const std::string &FileName, std::string &Chosen);
