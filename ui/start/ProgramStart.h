#pragma once
// The program: start-up of the modules, the application object, the main
// window, the message loop and the tear-down; without a screen, an
// unattended command runs without the window (app/batch/WindowlessRun.h).

// Returns the exit status.
int RunProgram(int Argc, char **Argv);

// Chooses the Qt platform list before the application object exists: the
// user's choice (QT_QPA_PLATFORM or -platform) stands, otherwise a list that
// ends in offscreen, so a machine without a screen still runs. True when
// the list was chosen here.
bool ChooseQtPlatform(int Argc, char **Argv);

// After the application object exists: when the list chosen here fell back
// to offscreen although a display was named (DISPLAY or WAYLAND_DISPLAY),
// says so in one line on standard error, since no window will be seen.
void ReportUnreachableDisplay(bool PlatformChosenHere);
