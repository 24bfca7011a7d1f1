#pragma once
// Test stand-in for message boxes: keeps every (text, caption) and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "MessageBox.h"

namespace platform {

struct RecordedMessage {
  std::string text;
  std::string caption;
  Buttons buttons;
};

class MessageRecorder {
 public:
  MessageRecorder();  // installs itself
  ~MessageRecorder();  // puts the previous handler back
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // Answers given in order to the next questions; when empty, Ok or No.
  void Script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<RecordedMessage> messages_;
  std::deque<Answer> answers_;
  MessageHandler previous_;
};

}  // namespace platform
