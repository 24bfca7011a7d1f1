// The message recorder and a question the program asks again: in its own loop on the
// recorder's answer it ends the process; asked again by another command of the test, after the
// test looked at the messages, or answered from a script, it is answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/core/MessageRecorder.h"

using platform::Answer;
using platform::Buttons;

namespace {

constexpr const char* kQuestion = "Replace it?";

// The program's way of asking until it hears Yes.
void AskUntilYes() {
  while (platform::ShowMessage(kQuestion, "File Error", Buttons::YesNo) != Answer::Yes) {
  }
}

}  // namespace

// The process ends at the second asking, naming the question; a deadline ends a loop that
// nothing stops.
TEST(AskedAgain, AQuestionAskedForGoodOnTheRecordersAnswerEndsTheProcess) {
  EXPECT_DEATH(
      {
        ::alarm(5);
        platform::MessageRecorder messages;
        AskUntilYes();
      },
      "Asked again.*\n  message \\[File Error\\] \"Replace it\\?\" \\(Yes No\\): No\n$");
}

TEST(AskedAgain, TheSameQuestionAskedByTwoCommandsAfterALookOrFromAScriptIsAnswered) {
  platform::MessageRecorder messages;
  EXPECT_EQ(platform::ShowMessage(kQuestion, "", Buttons::YesNo), Answer::No);
  EXPECT_EQ(platform::ShowMessage(kQuestion, "", Buttons::YesNo), Answer::No);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform::ShowMessage(kQuestion, "", Buttons::YesNo), Answer::No);
    EXPECT_EQ(messages.Texts().size(), static_cast<std::size_t>(3 + i));
  }
  messages.Script({Answer::No, Answer::No, Answer::Yes});
  AskUntilYes();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>(8, kQuestion));
}
