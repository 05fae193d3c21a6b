#pragma once
// Keyboard access to the window beyond the designed Tab order, which stays
// as designed (the picture buttons of the toolbar take no Tab stop):
//
//   InstallKeyboardAccess(Window, Panel1);
//
// - Enter (Return or the keypad's Enter) on a focused push button clicks
//   it, as Space does and as the platform the design comes from does.
// - F6 moves the focus to the toolbar's first picture button; Left and
//   Right (Up, Down, Home, End) move along the toolbar, Enter or Space
//   clicks the button, and F6, Escape or Tab go back to the control that
//   had the focus. The focused picture button is drawn raised.
// - Ctrl+S clicks Save, Ctrl+P clicks Print.
//
// The toolbar's buttons are looked up at each F6, so buttons added to the
// panel later take part, in their order from left to right.

class QWidget;

void InstallKeyboardAccess(QWidget *Window, QWidget *Toolbar);
