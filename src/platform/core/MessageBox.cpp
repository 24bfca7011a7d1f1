/*
 * Routes each message to one process-wide handler, or to stderr with a fixed answer while none is
 * installed.
 */
#include "MessageBox.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
// Created on first use, so a message sent during static initialisation already finds it.
MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}
}  // namespace

Answer ShowMessage(const std::string& text, const std::string& caption, Buttons buttons) {
  if (Handler()) return Handler()(text, caption, buttons);
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::No;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform
