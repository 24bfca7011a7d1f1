#pragma once
// Test stand-in for message boxes: keeps every (text, caption) and answers from a script.
#include <deque>
#include <initializer_list>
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

  // Answers given in order to the next questions; when empty, Ok or No. The same question
  // asked again on such an answer with nothing new between ends the process (AskedAgain.h); a
  // scripted answer, and the test's looking at the messages or scripting more, are new.
  void Script(std::initializer_list<Answer> answers);
  const std::vector<RecordedMessage>& Messages() const;
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  std::vector<RecordedMessage> messages_;
  std::deque<Answer> answers_;
  MessageHandler previous_;
};

}  // namespace platform
