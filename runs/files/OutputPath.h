#pragma once
// Whether an output file may be written where the user asked for it: an
// output never replaces the inputs of its own command, nor a results file of
// the program, whatever name leads there.
//
//   RequireOutputSparesInputs(Picture, {{Results, "the chart's input"}});
//   // raises: Cannot write file "out.svg". It would replace the chart's input "run.txt"
//
// Two names lead to the same file when, after every symbolic link is
// followed, they are the same file on disk (device and inode: a hard link
// too), or, for a file not created yet, the same name in the same folder
// (the folder resolved, so "./x", "dir/../x" and a linked folder meet).
// Results files are known by their names, "StrComp_<version>_<kind>_<target>.txt"
// (kind Validation, Benchmark, DeepValidation, Ranking or Results), wherever
// they are, and those of the current folder also by identity.
//
// Caller's obligation: check before the run whose output it is, so that a
// mistaken name costs nothing; the write itself goes through FileUpdate.

#include <stdexcept>
#include <string>
#include <vector>

// An output that would replace an input or a results file.
class EOutputOverInput : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct TProtectedFile {
  std::string FileName;
  std::string Role;  // for the message: "the chart's input", "the results file"
};

// The file a name finally leads to: symbolic links followed (a dangling
// link gives the name it points to). Raises "Cannot open file" for a loop
// of links.
std::string FollowSymbolicLinks(const std::string &FileName);

// Whether a name without folder is that of a results file of the program.
bool IsResultsFileName(const std::string &BaseName);

// The results files of a folder, by name, as paths inside it.
std::vector<std::string> ResultsFilesIn(const std::string &Folder);

// Raises EOutputOverInput "Cannot write file "<Output>". It would replace
// <role> "<file>"" when Output leads to one of Protected, to a results file
// (by its name, or by identity with one in the current folder), or to the
// program's own executable.
void RequireOutputSparesInputs(const std::string &Output, const std::vector<TProtectedFile> &Protected);

// Raises std::runtime_error naming Output when it leads to a folder or to
// something else than a regular file, or when the folder it would be made
// in does not exist or is no folder (a dangling link into a missing folder
// too). Permissions are left to the write, which reports them.
void RequireOutputPlace(const std::string &Output);
