#pragma once
// Connects controls to their handlers so that an error a handler raises (a number that cannot be
// read, say) is shown by the exception display right there and never travels through Qt's own
// code; the handler's remaining steps are skipped and the event loop goes on.
#include <exception>
#include <utility>

#include "platform/qt/Application.h"

namespace platform::qt {

template <typename F>
void RunHandler(F&& handler) noexcept {
  try {
    std::forward<F>(handler)();
  } catch (const std::exception& error) {
    Application::ShowException(error);
  } catch (...) {
    Application::ShowUnknownException();
  }
}

// A slot for obj->method(args...).
template <typename Obj, typename... Args>
auto Guarded(Obj* obj, void (Obj::*method)(Args...)) {
  return [obj, method](Args... args) { RunHandler([&] { (obj->*method)(args...); }); };
}

// A slot without arguments for any callable.
template <typename F>
auto Guarded(F handler) {
  return [handler = std::move(handler)]() { RunHandler(handler); };
}

// A slot for a radio button or check box's toggled(bool): the handler runs when it becomes
// checked, as a click would run it.
template <typename Obj>
auto GuardedWhenChecked(Obj* obj, void (Obj::*method)()) {
  return [obj, method](bool checked) {
    if (checked) RunHandler([&] { (obj->*method)(); });
  };
}

}  // namespace platform::qt
