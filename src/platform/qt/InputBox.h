#pragma once
// The classic input box (a caption, a prompt and a default answer) through a handler that tests
// replace, so a command that asks for a value runs headless.
#include <QString>
#include <functional>
#include <optional>

namespace platform::qt {

// The typed answer, or nothing when the box was cancelled.
using InputBoxHandler = std::function<std::optional<QString>(
    const QString& caption, const QString& prompt, const QString& defaultText)>;

std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                const QString& defaultText);

// Installs a handler (an empty one restores the real box) and returns the previous one.
InputBoxHandler SetInputBoxHandler(InputBoxHandler handler);

}  // namespace platform::qt
