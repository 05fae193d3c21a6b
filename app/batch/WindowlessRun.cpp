#include "app/batch/WindowlessRun.h"

#include <cstdio>
#include <string>

#include "app/batch/UnattendedCommands.h"
#include "app/form/MainForm.h"

namespace {

// What the window does offscreen, without the window.
class TWindowlessServices : public TFormServices {
 public:
  void ShowError(const std::string &Message) override {
    std::fprintf(stderr, "strcomp-bench: %s\n", Message.c_str());
    std::fflush(stderr);
  }
  bool CanAskUser() const override { return false; }
  void Terminate(int ExitCode) override { Exit = ExitCode; }

  std::optional<int> Exit;
};

}  // namespace

std::optional<int> RunWithoutWindow(TMainForm &Form) {
  TWindowlessServices Services;
  Form.SetServices(&Services);
  Form.Windowless = true;
  bool Created = false;
  Form.Dispatch([&] {
    Form.FormCreate(nullptr);
    Created = true;
  });
  // The window's message loop would run the handler only after a start-up
  // that went through: FormCreate posts the message last.
  if (Created) Form.Dispatch([&] { Form.BatchRunMessageHandler(); });
  // -C alone: the files are deleted, and without a window nothing more comes.
  if (Created && !Services.Exit && UnattendedCommandFor(Form.Options) == nullptr) Services.Exit = 0;
  if (Services.Exit) Form.Dispatch([&] { Form.FormDestroy(nullptr); });
  Form.SetServices(nullptr);
  return Services.Exit;
}
