/*
 * Records messages instead of showing them and answers from a queue, falling back to Ok or No once
 * that is empty. The constructor installs a handler and keeps the previous one for the destructor,
 * so nested recorders must end in the reverse order of their creation. Scripting, reading and
 * clearing each report something new to askedagain, while an unscripted answer is reported with
 * its whole question.
 */
#include "MessageRecorder.h"

#include "AskedAgain.h"

namespace platform {
namespace {

const char* Named(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return "Ok";
    case Buttons::OkCancel: return "Ok Cancel";
    case Buttons::YesNo: return "Yes No";
    case Buttons::YesNoCancel: return "Yes No Cancel";
  }
  return "?";
}

}  // namespace

MessageRecorder::MessageRecorder() {
  askedagain::SomethingNew();
  // The handler captures this, so the object must stay at its address for as long as the handler
  // is installed.
  previous_ = SetMessageHandler([this](const std::string& text, const std::string& caption,
                                       Buttons buttons) {
    messages_.push_back({text, caption, buttons});
    if (!answers_.empty()) {
      askedagain::SomethingNew();
      Answer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    const bool ok = buttons == Buttons::Ok || buttons == Buttons::OkCancel;
    askedagain::Answered("message [" + caption + "] \"" + text + "\" (" + Named(buttons) +
                             "): " + (ok ? "Ok" : "No"),
                         buttons != Buttons::Ok);
    return ok ? Answer::Ok : Answer::No;
  });
}

MessageRecorder::~MessageRecorder() {
  SetMessageHandler(std::move(previous_));
  askedagain::SomethingNew();
}

void MessageRecorder::Script(std::initializer_list<Answer> answers) {
  askedagain::SomethingNew();
  answers_.insert(answers_.end(), answers);
}

const std::vector<RecordedMessage>& MessageRecorder::Messages() const {
  askedagain::SomethingNew();
  return messages_;
}

std::vector<std::string> MessageRecorder::Texts() const {
  askedagain::SomethingNew();
  std::vector<std::string> out;
  for (const auto& m : messages_) out.push_back(m.text);
  return out;
}

void MessageRecorder::Clear() {
  askedagain::SomethingNew();
  messages_.clear();
}

}  // namespace platform
