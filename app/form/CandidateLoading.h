#pragma once
// Puts a candidate loaded from an object file into the form's list, as
// entries 64 to 67, replacing one loaded before.
//
//   LoadCandidateIntoList(Form, "mine.o");
//
// A load that fails throws and changes nothing. When a loaded entry is
// selected, the selection runs again so the form holds the new copy.

#include <string>

class TMainForm;

void LoadCandidateIntoList(TMainForm &Form, const std::string &Spec);
