// The Qt side of the platform: the exception display, the message box and the font faces.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/core/Convert.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Application.h"
#include "platform/qt/Handler.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBoxQt.h"

using platform::Answer;
using platform::Buttons;

namespace {

// A widget whose posted-event handler changes a value, then runs a step that may throw, then
// changes another value.
class HandlerWidget : public QWidget {
 public:
  std::function<void()> step;
  int started = 0;
  int finished = 0;

 protected:
  // Qt delivers events of type User and above here. If step throws, finished isn't raised, which
  // is how the test sees where the handler was left.
  void customEvent(QEvent*) override {
    ++started;
    if (step) step();
    ++finished;
  }
};

}  // namespace

TEST(ExceptionDisplay, ShowsTheErrorTextAndTheLoopGoesOn) {
  // The handler below throws straight into event delivery, which Qt itself doesn't support, so the
  // test needs the platform's own application object.
  ASSERT_NE(dynamic_cast<platform::qt::Application*>(QCoreApplication::instance()), nullptr);
  struct Case {
    std::function<void()> step;
    std::string text;
  } cases[] = {
      {[] { platform::StrToFloat("abc"); }, "'abc' is not a valid floating point value"},
      {[] { platform::StrToInt("12x"); }, "'12x' is not a valid integer value"},
      {[] { throw std::runtime_error("Disk full"); }, "Disk full"},
  };
  for (const auto& c : cases) {
    // A new recorder for each case starts with no messages, so the count of one below belongs to
    // this case alone.
    platform::MessageRecorder recorder;
    HandlerWidget widget;
    widget.step = c.step;
    // postEvent takes ownership of the event, so it must come from new and must not be deleted
    // here.
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    // Delivers this widget's waiting events at once, without running an event loop.
    QCoreApplication::sendPostedEvents(&widget);
    ASSERT_EQ(recorder.Messages().size(), 1u) << c.text;
    EXPECT_EQ(recorder.Messages()[0].text, c.text);
    EXPECT_EQ(recorder.Messages()[0].caption, "Drovan2K14-1");
    // The step before the throw stays done, the steps after it are skipped.
    EXPECT_EQ(widget.started, 1);
    EXPECT_EQ(widget.finished, 0);

    // The next event is handled as usual.
    widget.step = nullptr;
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&widget);
    EXPECT_EQ(widget.finished, 1);
    EXPECT_EQ(recorder.Messages().size(), 1u);
  }
}

TEST(ExceptionDisplay, CatchesAConversionErrorOfAButtonHandler) {
  platform::MessageRecorder recorder;
  QPushButton button("Make Selection");
  int clicks = 0;
  // Connected as the forms connect their handlers: the error never travels through Qt.
  QObject::connect(&button, &QPushButton::clicked, platform::qt::Guarded([&] {
                     ++clicks;
                     platform::StrToFloat("1,5");
                   }));
  button.show();
  // The second click shows that the button still works after an error, and that each error gives a
  // message of its own.
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"'1,5' is not a valid floating point value",
                                                        "'1,5' is not a valid floating point value"}));
}

TEST(MessageBoxQt, ShowsCaptionTextButtonsWithoutOwnerAndReturnsTheAnswer) {
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButtons expected;
    QMessageBox::StandardButton click;  // NoButton: closed with Escape
    Answer answer;
  } cases[] = {
      {Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
      {Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, Answer::Cancel},
      {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Answer::No},
      {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, Answer::No},
      {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::NoButton, Answer::Cancel},
  };
  for (const auto& c : cases) {
    QString title, text;
    QMessageBox::StandardButtons shown;
    // Starts as true so that the check fails if the timer never gets to look at the box.
    bool owned = true;
    // ShowMessageBox doesn't return until the box is answered, so the timer has to answer it from
    // inside the box's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box may not be up yet at the first ticks; the timer simply tries again 10 ms later.
      if (!box) return;
      // Stopped before the answer is given, so that no further tick acts on a box that is closing.
      poll.stop();
      // What the box shows is copied now, because it can't be asked once the call has returned.
      title = box->windowTitle();
      text = box->text();
      shown = box->standardButtons();
      owned = box->parentWidget() != nullptr;
      if (c.click == QMessageBox::NoButton) {
        // Escape must give the cautious answer: No where there is no Cancel button, and Cancel
        // where there is one.
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->button(c.click)->click();
      }
    });
    poll.start(10);
    Answer answer = platform::qt::ShowMessageBox("Fan DataBase has been altered.  Save the new Data?",
                                                 "Confirm", c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, "Confirm");
    EXPECT_EQ(text, "Fan DataBase has been altered.  Save the new Data?");
    // The buttons are compared as a whole set, so an extra one fails as surely as a missing one.
    EXPECT_EQ(shown, c.expected);
    EXPECT_FALSE(owned);
  }
}

TEST(Fonts, ClassicFacesMapToMetricCompatibleOnes) {
  struct Case {
    const char* face;
    const char* mapped;
  } cases[] = {
      {"Arial", "Liberation Sans"},          {"MS Sans Serif", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},         {"arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
      {"DejaVu Sans", "DejaVu Sans"},        {"", ""},
  };
  // Case doesn't matter, as "arial" shows, and a face without a substitute, such as DejaVu Sans,
  // keeps its name.
  for (const auto& c : cases) EXPECT_EQ(platform::qt::MapFontFace(c.face), c.mapped) << c.face;
  QFont font = platform::qt::MakeFont("Courier New", 10);
  // family() gives the name that was asked for, so this holds even where the font isn't installed.
  EXPECT_EQ(font.family(), "Liberation Mono");
  EXPECT_EQ(font.pointSize(), 10);
}
