// Every form of the program other than its main windows on a 640 x 480 screen: it stands inside
// the available area, its OK, Cancel and Close buttons whole in view, and Escape, from each page
// of its tabs, does what its own Cancel or Close button does, or closes it; a page's Cancel, which
// acts for its page alone, is not Escape's. The child run has the small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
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

  // Whether the widget stands on a page of tabs, where a button acts for that page alone.
  static bool OnATabPage(const QWidget& widget, const QWidget& form) {
    for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &form;
         up = up->parentWidget()) {
      if (qobject_cast<const QTabWidget*>(up) != nullptr) return true;
    }
    return false;
  }

  // The button Escape stands for: the form's own Cancel in view, else its own Close.
  static QPushButton* CancelButton(QWidget& form) {
    for (const char* caption : {"Cancel", "Close"}) {
      for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->isVisible() && !OnATabPage(*button, form) &&
            Caption(*button) == QLatin1String(caption)) {
          return button;
        }
      }
    }
    return nullptr;
  }

  // The page chosen as the user chooses it, by a click on its tab.
  static void ChoosePage(QTabWidget& tabs, int index) {
    QTabBar& bar = *tabs.tabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(tabs.currentIndex(), index);
    ASSERT_TRUE(tabs.widget(index)->isVisible());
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
    // Escape against the form's own Cancel, each from the same page and field typed into; from
    // the page first shown and from each page of its tabs.
    std::vector<std::pair<QTabWidget*, int>> pages = {{nullptr, -1}};
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
      for (int index = 0; index < tabs->count(); ++index) pages.emplace_back(tabs, index);
    }
    for (const auto& [tabs, index] : pages) {
      const std::string page =
          tabs != nullptr ? "on the page " + tabs->tabText(index).toStdString() : "as opened";
      if (!form->isVisible()) Open(*form);
      if (HasFatalFailure()) return;
      const auto choose = [&, tabs = tabs, index = index] {
        if (tabs != nullptr) ChoosePage(*tabs, index);
      };
      choose();
      if (HasFatalFailure()) return;
      const std::vector<QString> texts = Texts(*form);
      std::vector<std::string> cancelled;
      QPushButton* cancel = CancelButton(*form);
      if (cancel != nullptr) {
        TypeIntoAField(*form);
        cancel->click();
        QApplication::processEvents();
        cancelled = State(*form);
        Open(*form);
        if (HasFatalFailure()) return;
        choose();
        if (HasFatalFailure()) return;
        SetTexts(*form, texts);
      }
      // No button but the form's own Cancel or Close is Escape's: not a page's Cancel either.
      std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> others;
      for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button == cancel) continue;
        others.emplace_back(button->objectName().toStdString() + " \"" +
                                Caption(*button).toStdString() + "\"",
                            std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
      }
      TypeIntoAField(*form);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form,
                      Qt::Key_Escape);
      QApplication::processEvents();
      for (const auto& [name, spy] : others) {
        EXPECT_EQ(spy->count(), 0) << page << ": Escape clicked " << name;
      }
      if (!cancelled.empty()) {
        EXPECT_EQ(State(*form), cancelled) << page;
      } else {
        EXPECT_FALSE(form->isVisible()) << page << ": Escape closes it";
      }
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
