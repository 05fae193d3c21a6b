/*
 * Holds the state behind the form's controls: setters store a value and call Changed, many only
 * when it differs, and clicks run the attached handler. Dispatch is where exceptions from handlers
 * are turned into messages.
 */
#include "app/form/Controls.h"

#include <stdexcept>
#include <utility>

#include "harness/context/RunProgress.h"

TComponent::TComponent(TForm *Owner, std::string Name) : ComponentName(std::move(Name)) {
  if (Owner != nullptr) Owner->Owned.push_back(this);
}

void TComponent::SetVisible(bool Value) {
  if (IsVisible == Value) return;
  IsVisible = Value;
  Changed();
}

TLabel::TLabel(TForm *Owner, std::string Name, std::string Caption)
    : TComponent(Owner, std::move(Name)), Text(std::move(Caption)) {}

TButton::TButton(TForm *Owner, std::string Name, std::string Caption)
    : TComponent(Owner, std::move(Name)), Text(std::move(Caption)) {}

void TButton::SetCaption(const std::string &Value) {
  if (Text == Value) return;
  Text = Value;
  Changed();
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

TEdit::TEdit(TForm *Owner, std::string Name, bool ReadOnly, TColor Color)
    : TComponent(Owner, std::move(Name)), Form(Owner), Background(Color), IsReadOnly(ReadOnly) {}

// The selection is dropped before the comparison, so setting the same text also clears it, and
// CopyToClipboard then does nothing until the next SelectAll.
void TEdit::SetText(const std::string &Text) {
  Selected = false;
  if (Value == Text) return;
  Value = Text;
  Changed();
}

void TEdit::SetColor(TColor Color) {
  if (Background == Color) return;
  Background = Color;
  Changed();
}

void TEdit::SelectAll() {
  Selected = true;
  Changed();
}

void TEdit::CopyToClipboard() {
  if (Selected && Form != nullptr) Form->Platform().CopyToClipboard(Value);
}

TRadioGroup::TRadioGroup(TForm *Owner, std::string Name, std::string Caption)
    : TComponent(Owner, std::move(Name)), Text(std::move(Caption)) {}

// Leaves the index alone and runs no OnClick; LoadCandidateIntoList therefore calls the click
// handler itself.
void TRadioGroup::SetItems(std::vector<std::string> Value) {
  Items = std::move(Value);
  Changed();
}

// Index is stored before OnClick, so the handler reads the new one. Going from 3 to 4 runs it;
// setting 3 again does not.
void TRadioGroup::SetItemIndex(int Value) {
  if (Value == Index) return;
  Index = Value;
  Changed();
  if (OnClick) OnClick(this);
}

TReportPane::TReportPane(TForm *Owner, std::string Name) : TComponent(Owner, std::move(Name)) {}

void TFormServices::Print(const std::string &, const std::vector<std::string> &,
                          const std::vector<int> &) {
  throw std::runtime_error("There is no default printer currently selected");
}

TForm::TForm() = default;

void TForm::SetCaption(const std::string &Value) {
  FormCaption = Value;
  ++Rev;
}

// Returns normally after a caught exception too, so a caller that must know sets a flag at the
// handler's end, as RunWithoutWindow does with Created.
void TForm::Dispatch(const std::function<void()> &Handler) {
  try {
    Handler();
  } catch (const ERunStopped &) {
    // Asked for: the run said how far it came in its progress channel.
  } catch (const std::exception &Error) {
    Services->ShowError(Error.what());
  }
}
