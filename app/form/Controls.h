#pragma once
// The window layer the handlers are written against: plain control objects
// holding the state the window shows. The Qt window mirrors them; tests drive
// the handlers with these objects alone. Every change bumps the control's
// Revision, so the window refreshes only what changed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/form/Report.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Colours: 0xRRGGBB, or a system colour (high byte 0xFF) the window resolves.
using TColor = std::uint32_t;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clInfoBk = 0xFF000018;   // info-tip background
constexpr TColor clWindow = 0xFF000005;   // ordinary edit-box background
constexpr TColor clBtnFace = 0xFF00000F;  // button face

class TForm;

class TComponent : public TObject {
 public:
  TComponent(TForm *Owner, std::string Name);
  const std::string &Name() const { return ComponentName; }
  std::uint64_t Revision() const { return Rev; }
  bool Visible() const { return IsVisible; }
  void SetVisible(bool Value);

 protected:
  void Changed() { ++Rev; }

 private:
  std::string ComponentName;
  std::uint64_t Rev = 0;
  bool IsVisible = true;
};

class TLabel : public TComponent {
 public:
  TLabel(TForm *Owner, std::string Name, std::string Caption);
  const std::string &Caption() const { return Text; }

 private:
  std::string Text;
};

class TButton : public TComponent {
 public:
  TButton(TForm *Owner, std::string Name, std::string Caption);
  const std::string &Caption() const { return Text; }
  void SetCaption(const std::string &Value);
  // Runs the click handler exactly as a click of the user would.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string Text;
};

class TEdit : public TComponent {
 public:
  TEdit(TForm *Owner, std::string Name, bool ReadOnly, TColor Color);
  const std::string &Text() const { return Value; }
  void SetText(const std::string &Text);
  TColor Color() const { return Background; }
  void SetColor(TColor Color);
  bool ReadOnly() const { return IsReadOnly; }
  // Selects the whole text; CopyToClipboard then copies the selection.
  void SelectAll();
  void CopyToClipboard();
  bool AllSelected() const { return Selected; }
  TNotifyEvent OnClick;

 private:
  TForm *Form;
  std::string Value;
  TColor Background;
  bool IsReadOnly;
  bool Selected = false;
};

class TRadioGroup : public TComponent {
 public:
  TRadioGroup(TForm *Owner, std::string Name, std::string Caption);
  const std::string &Caption() const { return Text; }
  std::vector<std::string> Items;
  int ItemIndex() const { return Index; }
  // Replaces the items, keeping the index; runs no handler.
  void SetItems(std::vector<std::string> Value);
  // Changing the index runs OnClick; setting the index already selected
  // runs nothing.
  void SetItemIndex(int Value);
  TNotifyEvent OnClick;

 private:
  std::string Text;
  int Index = -1;
};

// The report pane: the report's lines and the paragraph's tab stops (points).
class TReportPane : public TComponent {
 public:
  TReportPane(TForm *Owner, std::string Name);
  TReport Lines;
  std::vector<int> TabStops;
  std::uint64_t Revision() const { return TComponent::Revision() + Lines.Revision(); }
};

// What the window does on the platform's side: repaint, message queue,
// clipboard, dialogs, printing, showing errors. The plain default does
// nothing; the Qt window and tests supply their own.
class TFormServices {
 public:
  virtual ~TFormServices() = default;
  virtual void Repaint() {}
  virtual void PostMessage(unsigned /*Message*/) {}
  virtual void ProcessMessages() {}
  virtual void Show() {}
  virtual void SetEnabled(bool /*Enabled*/) {}
  virtual void Close() {}
  virtual void CopyToClipboard(const std::string & /*Text*/) {}
  virtual void ShowError(const std::string & /*Message*/) {}
  // Asks a yes-or-no question; true for yes. Where nobody can answer, yes.
  virtual bool Confirm(const std::string & /*Question*/) { return true; }
  // False where nobody can answer a message box (no screen).
  virtual bool CanAskUser() const { return true; }
  // Ends the program normally once the running handler returns.
  virtual void Terminate(int /*ExitCode*/) {}
  // Asks for a file name to save to; false when the user cancels.
  virtual bool ExecuteSaveDialog(const std::string & /*Filter*/, const std::string & /*InitialDir*/,
                                 const std::string & /*FileName*/, std::string & /*Chosen*/) {
    return false;
  }
  // Prints the lines as one job; throws on a missing or failing printer.
  virtual void Print(const std::string &Title, const std::vector<std::string> &Lines,
                     const std::vector<int> &TabStopsPt);
};

class TForm : public TObject {
 public:
  TForm();
  virtual ~TForm() = default;
  TForm(const TForm &) = delete;
  TForm &operator=(const TForm &) = delete;

  const std::string &Caption() const { return FormCaption; }
  void SetCaption(const std::string &Value);
  std::uint64_t Revision() const { return Rev; }

  // The owned components in the order they were created.
  const std::vector<TComponent *> &Components() const { return Owned; }

  void Repaint() { Services->Repaint(); }
  void SetServices(TFormServices *Value) { Services = Value ? Value : &PlainServices; }
  TFormServices &Platform() { return *Services; }

  // Runs a handler the way the message loop does: an error that escapes it
  // goes to the default error handler, which shows its message.
  void Dispatch(const std::function<void()> &Handler);

 private:
  friend class TComponent;
  std::vector<TComponent *> Owned;
  std::string FormCaption;
  std::uint64_t Rev = 0;
  TFormServices PlainServices;
  TFormServices *Services = &PlainServices;
};
