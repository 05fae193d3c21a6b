#pragma once
// The Qt main window: shows the plain controls of TMainForm as widgets at
// their designed places (in a client area that scrolls where the screen is
// too small for it; the window opens inside the screen,
// ui/window/WindowPlacement.h), runs the handlers on the widgets' events
// and the toolbar's buttons, and does the platform's part of the window
// layer (repaint, messages, clipboard, dialogs, printing, errors).

#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "ui/toolbar/HandlerRunner.h"

class QCloseEvent;
class QFrame;
class QToolButton;
class TChartCommand;
class QPlainTextEdit;
class QScrollArea;
class TQuietStatusLabel;
class TRunProgressLabel;

// Where a control sits: left, top, width, height, in pixels of its parent.
struct TControlPlace {
  const char *Name;
  int Left, Top, Width, Height;
};

// The designed places of every visible control and the two hidden boxes.
const std::vector<TControlPlace> &MainFormPlaces();

// The designed client size.
constexpr int MainFormClientWidth = 848;
constexpr int MainFormClientHeight = 691;

// The Qt window event that carries the private message 1025.
constexpr int BatchRunEventType = 1025;

class TMainWindow : public QWidget, public TFormServices, public THandlerRunner {
 public:
  explicit TMainWindow(TMainForm &Form);
  ~TMainWindow() override;

  // Brings every widget up to date with the control it shows.
  void Sync();

  // Runs a handler as the message loop does (errors go to the default
  // error handler), then shows what it changed.
  void Run(const std::function<void()> &Handler) override;

  // The exit status asked for by Terminate, if any.
  std::optional<int> ExitRequest() const { return RequestedExit; }

  // The "Chart" button on the toolbar panel and its window.
  TChartCommand &Chart() { return *ChartCommand; }

  // True while a handler runs: input then is acted on at once (Stop,
  // Escape, scrolling, other windows such as the chart) or dropped.
  bool RunUnderWay() const { return RunDepth > 0; }
  // During a run: true for input the window drops (the application's
  // event filter asks before any widget sees an event).
  bool DropDuringRun(QObject *Watched, QEvent *Event);

  // The last message the default error handler showed.
  const std::string &LastError() const { return ShownError; }

  // TFormServices.
  void Repaint() override;
  void PostMessage(unsigned Message) override;
  void ProcessMessages() override;
  void Show() override;
  void SetEnabled(bool Enabled) override;
  void Close() override;
  void CopyToClipboard(const std::string &Text) override;
  void ShowError(const std::string &Message) override;
  bool CanAskUser() const override;
  bool Confirm(const std::string &Question) override;
  void Terminate(int ExitCode) override;
  bool ExecuteSaveDialog(const std::string &Filter, const std::string &InitialDir, const std::string &FileName,
                         std::string &Chosen) override;
  void Print(const std::string &Title, const std::vector<std::string> &Lines,
             const std::vector<int> &TabStopsPt) override;

 protected:
  bool event(QEvent *Event) override;
  bool eventFilter(QObject *Watched, QEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;
  void closeEvent(QCloseEvent *Event) override;

 private:
  struct TBinding {
    TComponent *Control;
    QWidget *Widget;
    std::uint64_t Synced;
    bool Fresh;
    QSize Designed;
  };
  void BuildWidgets();
  void SetTabOrder();
  void SyncControl(TBinding &Binding);
  void SyncReport(QPlainTextEdit *Pane);
  QColor Resolve(TColor Color) const;
  void PlaceOnScreen();
  void PlacePanel();

  TMainForm &Form;
  QScrollArea *Scroller = nullptr;
  QWidget *Client = nullptr;  // holds every control at its designed place
  QFrame *Panel1 = nullptr;
  std::unique_ptr<TChartCommand> ChartCommand;
  TQuietStatusLabel *QuietStatusLabel = nullptr;
  TRunProgressLabel *RunProgressLabel = nullptr;
  QToolButton *StopButton = nullptr;
  std::unique_ptr<QObject> RunInputFilter;
  int RunDepth = 0;
  bool CloseAsked = false;  // Close() by the program: no question
  std::vector<TBinding> Bindings;
  std::uint64_t SyncedFormRevision = ~std::uint64_t(0);
  std::vector<std::string> ShownLines;
  std::vector<int> ShownTabStops;
  std::optional<int> RequestedExit;
  std::string ShownError;
  bool Placed = false;
};
