#pragma once
// Message boxes without an owner window. Every message of the program goes through
// ShowMessage, so it works before any window exists and tests can record it.
#include <functional>
#include <string>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

using MessageHandler =
    std::function<Answer(const std::string& text, const std::string& caption, Buttons buttons)>;

// Shows a box through the installed handler. Without one the text goes to stderr and the
// answer is the safe one (Ok, or No for a question).
Answer ShowMessage(const std::string& text, const std::string& caption = std::string(),
                   Buttons buttons = Buttons::Ok);

// Installs a handler and returns the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace platform
