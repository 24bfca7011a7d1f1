#include "MessageRecorder.h"

namespace platform {

MessageRecorder::MessageRecorder() {
  previous_ = SetMessageHandler([this](const std::string& text, const std::string& caption,
                                       Buttons buttons) {
    messages_.push_back({text, caption, buttons});
    if (!answers_.empty()) {
      Answer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::No;
  });
}

MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(previous_)); }

std::vector<std::string> MessageRecorder::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages_) out.push_back(m.text);
  return out;
}

}  // namespace platform
