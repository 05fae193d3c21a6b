#pragma once
// The form as the tests of its handlers set it up, and what its services
// record of an unattended run.

#include <string>
#include <vector>

#include "app/form/MainForm.h"

// Services (none: the plain ones), every control's event wired to its
// handler, and the first entry's routine selected, as the window has it
// before the user's first click.
inline void WireForm(TMainForm &Form, TFormServices *Services = nullptr) {
  Form.SetServices(Services);
  Form.WireEvents();
  Form.FunctionSelectionRadioGroupClick(nullptr);
}

// The services of a run nobody watches: the errors shown and the exit
// status asked for, in order.
class TUnattendedServices : public TFormServices {
 public:
  std::vector<std::string> Calls;
  void ShowError(const std::string &Message) override { Calls.push_back("Error:" + Message); }
  bool CanAskUser() const override { return false; }
  void Terminate(int ExitCode) override { Calls.push_back("Terminate:" + std::to_string(ExitCode)); }
};
