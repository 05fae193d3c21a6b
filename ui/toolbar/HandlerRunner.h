#pragma once
// What the toolbar's buttons run their handlers through: the main window,
// which runs a handler as the message loop does (errors go to the default
// error handler) and then shows what it changed. The buttons know only
// this, not the window that holds them.

#include <functional>

class THandlerRunner {
 public:
  virtual void Run(const std::function<void()> &Handler) = 0;

 protected:
  ~THandlerRunner() = default;
};
