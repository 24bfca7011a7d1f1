// Every form of the program other than its main windows on a 640 x 480 screen: it stands inside
// the available area, its OK, Cancel and Close buttons whole in view, and Escape does what its
// Cancel or Close button does, or closes it. The child run has the small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QTest>
#include <cstddef>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "SampleProgram.h"
#include "app/Startup.h"

namespace {

constexpr const char* kSmallScreenChild = "DROVAN_SMALL_SCREEN_CHILD";

class DialogsOnASmallScreen : public SampleProgram {
 protected:
  DialogsOnASmallScreen() { inHouseTools_ = true; }
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kSmallScreenChild)) GTEST_SKIP() << "runs in a child process";
    SampleProgram::SetUp();
  }

  static QWidget* Form(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String(name)) return window;
    }
    return nullptr;
  }

  static void Open(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  static QString Caption(const QPushButton& button) {
    return button.text().remove(QLatin1Char('&')).trimmed();
  }

  // The button Escape stands for: Cancel in view, else Close.
  static QPushButton* CancelButton(QWidget& form) {
    for (const char* caption : {"Cancel", "Close"}) {
      for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->isVisible() && Caption(*button) == QLatin1String(caption)) return button;
      }
    }
    return nullptr;
  }

  // What Cancel may change: whether the form is open and what its fields show.
  static std::vector<std::string> State(const QWidget& form) {
    std::vector<std::string> state;
    for (const QString& text : Texts(form)) state.push_back(text.toStdString());
    state.push_back(form.isVisible() ? "open" : "shut");
    return state;
  }

  static std::vector<QString> Texts(const QWidget& form) {
    std::vector<QString> texts;
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>()) texts.push_back(edit->text());
    return texts;
  }
  static void SetTexts(QWidget& form, const std::vector<QString>& texts) {
    std::size_t k = 0;
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) edit->setText(texts.at(k++));
  }

  // A field typed into as a user does, for Cancel to undo.
  static void TypeIntoAField(QWidget& form) {
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
      if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
        QTest::keyClicks(edit, QStringLiteral("7"));
        return;
      }
    }
  }
};

}  // namespace

TEST_F(DialogsOnASmallScreen, EachFitsWithItsButtonsInViewAndEscapeCancels) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(available.size(), QSize(640, 480));
  int forms = 0;
  for (const app::FormStep& step : app::FormSteps()) {
    step.create();
    QWidget* form = Form(step.name);
    ASSERT_NE(form, nullptr) << step.name;
    if (qobject_cast<QMainWindow*>(form) != nullptr) continue;
    SCOPED_TRACE(step.name);
    ++forms;
    Open(*form);
    if (HasFatalFailure()) return;
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      const QString caption = Caption(*button);
      if (!button->isVisible() || (caption != "OK" && caption != "Cancel" && caption != "Close"))
        continue;
      const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
      EXPECT_TRUE(available.contains(onScreen)) << caption.toStdString();
      EXPECT_EQ(button->visibleRegion(), QRegion(button->rect())) << caption.toStdString();
    }
    // Escape against the form's own Cancel, each from the same field typed into.
    std::vector<std::string> cancelled;
    if (QPushButton* cancel = CancelButton(*form)) {
      const std::vector<QString> texts = Texts(*form);
      TypeIntoAField(*form);
      cancel->click();
      QApplication::processEvents();
      cancelled = State(*form);
      Open(*form);
      if (HasFatalFailure()) return;
      SetTexts(*form, texts);
    }
    TypeIntoAField(*form);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form,
                    Qt::Key_Escape);
    QApplication::processEvents();
    if (!cancelled.empty()) {
      EXPECT_EQ(State(*form), cancelled);
    } else {
      EXPECT_FALSE(form->isVisible()) << "Escape closes it";
    }
    form->close();
    QApplication::processEvents();
  }
  EXPECT_GE(forms, 15);
}

// A 640 x 480 screen, offscreen.
TEST(DialogsOnASmallScreenRun, EachFitsWithItsButtonsInViewAndEscapeCancels) {
  if (!qEnvironmentVariableIsEmpty(kSmallScreenChild)) GTEST_SKIP() << "the child's own run";
  childrun::RunChildOnScreen("DialogsOnASmallScreen.EachFitsWithItsButtonsInViewAndEscapeCancels",
                             640, 480, {QString::fromLatin1(kSmallScreenChild) + "=1"});
}
