// With DROVAN_SCREENSHOTS naming a folder, the main window of the program started on the sample
// data is saved page by page as PNG, with a text list of every control and its state: right
// after the window is made, once it is shown, and after a search. The folders written by two
// builds, compared file by file, show whether a change altered the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <algorithm>

#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "platform/qt/StringGrid.h"

namespace {

// For a child widget the place is counted from its parent, for the window itself from the screen.
// A rectangle at 10,20 that is 300 wide and 40 high gives "10,20 300x40".
QString Rect(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A name for a control that holds between builds: its named ancestors' names and its own, an
// unnamed control by its class and place among its unnamed siblings of that class.
QString PathOf(const QWidget* widget, const QWidget* window) {
  QStringList parts;
  // The walk goes upwards and prepends, so the outermost ancestor comes first. The window ends the
  // walk and is left out of the path.
  for (const QObject* o = widget; o != nullptr && o != window; o = o->parent()) {
    QString part = o->objectName();
    if (part.isEmpty()) {
      int index = 0;
      if (o->parent() != nullptr) {
        // Counting stops at the widget itself, so the number is how many unnamed siblings of
        // exactly its class come before it: the second unnamed QLabel of a parent is "QLabel#1".
        // Adding a named sibling, or one of another class, shifts no number.
        for (const QObject* sibling : o->parent()->children()) {
          if (sibling == o) break;
          if (sibling->objectName().isEmpty() &&
              sibling->metaObject() == o->metaObject()) {
            ++index;
          }
        }
      }
      part = QStringLiteral("%1#%2").arg(QString::fromLatin1(o->metaObject()->className())).arg(index);
    }
    parts.prepend(part);
  }
  return parts.join(u'/');
}

// The result is appended to the table's own line. The view must already have a model; a missing
// selection model is allowed and is written as selected=-1.
QString GridState(const QTableView& view) {
  QString out;
  const QAbstractItemModel* model = view.model();
  out += QStringLiteral(" rows=%1 cols=%2 current=%3,%4 selected=%5")
             .arg(model->rowCount())
             .arg(model->columnCount())
             .arg(view.currentIndex().row())
             .arg(view.currentIndex().column())
             .arg(view.selectionModel() ? view.selectionModel()->selectedIndexes().size() : -1);
  for (int c = 0; c < model->columnCount(); ++c) {
    // The trailing "h" tells a hidden column from one that is merely narrow; rows are marked the
    // same way below.
    out += QStringLiteral(" w%1=%2%3").arg(c).arg(view.columnWidth(c)).arg(
        view.isColumnHidden(c) ? QStringLiteral("h") : QString());
  }
  for (int r = 0; r < model->rowCount(); ++r) {
    out += QStringLiteral(" h%1=%2%3").arg(r).arg(view.rowHeight(r)).arg(
        view.isRowHidden(r) ? QStringLiteral("h") : QString());
    for (int c = 0; c < model->columnCount(); ++c) {
      out += u'|' + model->index(r, c).data().toString();
    }
  }
  return out;
}

// One line per control, sorted: class, place, visibility, enabling, font and what it shows.
QStringList WindowState(const QWidget& window) {
  QStringList lines;
  // The search is recursive, so parts that Qt makes inside a control, such as a table's scroll
  // bars, get their own lines too.
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // isHidden is asked because isVisible is false for all children until the window is shown.
    // This way the list saved before the first show still tells which controls were hidden on
    // purpose.
    QString line = PathOf(w, &window) + u' ' + QString::fromLatin1(w->metaObject()->className()) +
                   u' ' + Rect(w->geometry()) +
                   (w->isHidden() ? QStringLiteral(" hidden") : QString()) +
                   (w->isEnabled() ? QString() : QStringLiteral(" disabled")) + u' ' +
                   w->font().toString() + QStringLiteral(" focus=%1").arg(w->focusPolicy());
    // The first cast that fits decides what is added. Subclasses fit as well, so check boxes and
    // radio buttons are written as buttons and scroll bars as sliders; any other class keeps just
    // the common part.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      line += QStringLiteral(" text=") + label->text() +
              QStringLiteral(" align=%1").arg(label->alignment()) +
              QStringLiteral(" pixmap=%1").arg(label->pixmap().isNull() ? 0 : 1);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      line += QStringLiteral(" text=") + edit->text() + QStringLiteral(" max=%1 ro=%2")
                                                          .arg(edit->maxLength())
                                                          .arg(edit->isReadOnly());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      line += QStringLiteral(" text=") + button->text() +
              QStringLiteral(" checked=%1").arg(button->isChecked());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      line += QStringLiteral(" editable=%1 current=%2 text=%3 items=")
                  .arg(combo->isEditable())
                  .arg(combo->currentIndex())
                  .arg(combo->currentText());
      // A semicolon closes each item, so an empty one still shows: "A", "" and "B" give "A;;B;".
      for (int i = 0; i < combo->count(); ++i) line += combo->itemText(i) + u';';
    } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
      line += QStringLiteral(" range=%1..%2 value=%3 page=%4")
                  .arg(slider->minimum())
                  .arg(slider->maximum())
                  .arg(slider->value())
                  .arg(slider->pageStep());
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
      line += QStringLiteral(" current=%1").arg(tabs->currentIndex());
      for (int i = 0; i < tabs->count(); ++i) {
        line += QStringLiteral(" [%1%2]").arg(tabs->tabText(i)).arg(
            tabs->isTabVisible(i) ? QString() : QStringLiteral(" hidden"));
      }
    } else if (const auto* view = qobject_cast<const QTableView*>(w)) {
      line += GridState(*view);
    }
    lines.append(line);
  }
  // Actions are not widgets and so are missed by the loop above. Those with neither name nor text,
  // such as plain separators, could not be told apart and are left out.
  for (const QAction* action : window.findChildren<QAction*>()) {
    if (action->objectName().isEmpty() && action->text().isEmpty()) continue;
    lines.append(QStringLiteral("action %1 [%2] enabled=%3 visible=%4 checked=%5")
                     .arg(action->objectName(), action->text())
                     .arg(action->isEnabled())
                     .arg(action->isVisible())
                     .arg(action->isChecked()));
  }
  // Sorting makes the list independent of the order in which controls were created. The window's
  // line is prepended afterwards so that it stays first.
  std::sort(lines.begin(), lines.end());
  lines.prepend(QStringLiteral("window %1 %2 focus=%3")
                    .arg(window.windowTitle(), Rect(window.geometry()),
                         window.focusWidget() ? window.focusWidget()->objectName() : QString()));
  return lines;
}

class MainWindowShots : public SampleProgram {
 protected:
  // The test shows the window itself, after saving the first stage, so this has to be set before
  // SetUp runs.
  MainWindowShots() { showMainWindow_ = false; }

  void SetUp() override {
    folder_ = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
    // An unset variable reads as empty too. The skip returns before the base SetUp, so the program
    // is not started, but GoogleTest still runs TearDown.
    if (folder_.isEmpty()) GTEST_SKIP() << "DROVAN_SCREENSHOTS names no folder";
    QDir().mkpath(folder_);
    SampleProgram::SetUp();
  }

  // A failed open ends this function but not the test that called it. The temporary stream flushes
  // at the end of its statement, while the file is still open.
  void SaveState(const QString& stage) {
    QFile file(QDir(folder_).filePath(QStringLiteral("window-%1.txt").arg(stage)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << WindowState(*w).join(u'\n') << u'\n';
  }

  // Every page whose tab shows, as the window shows it, then the Conditions page again.
  void SavePages(const QString& stage) {
    for (int page = 0; page < w->TabControl->count(); ++page) {
      // The file name carries the page's index, not a running count: with pages 0, 1 and 3
      // showing, the pictures are page0, page1 and page3.
      if (!w->TabControl->isTabVisible(page)) continue;
      w->TabControl->setCurrentIndex(page);
      // Layout and paint events raised by the page change must be handled before the window is
      // grabbed.
      QApplication::processEvents();
      EXPECT_TRUE(w->grab().save(
          QDir(folder_).filePath(QStringLiteral("window-%1-page%2.png").arg(stage).arg(page))));
    }
    // The test's next step thus starts from the same page whichever tabs were showing.
    w->TabControl->setCurrentIndex(PageConditions);
    QApplication::processEvents();
  }

  QString folder_;
};

}  // namespace

// The state is saved before the pages at each stage, because SavePages changes the current page.
// The first stage has a text list but no pictures, as the window is not on screen yet.
TEST_F(MainWindowShots, MadeShownAndAfterASearch) {
  SaveState(QStringLiteral("made"));
  w->show();
  QApplication::processEvents();
  SaveState(QStringLiteral("shown"));
  SavePages(QStringLiteral("shown"));

  EnterTypeJDuty(0);
  w->ButtonMakeASelectionClick();
  // Without a solution the search and store stages would show nothing of use, so the test stops
  // here.
  ASSERT_GT(findSolution->SolutionCount, 0);
  QApplication::processEvents();
  SaveState(QStringLiteral("searched"));
  SavePages(QStringLiteral("searched"));
  w->AddFanButtonClick();
  QApplication::processEvents();
  SaveState(QStringLiteral("stored"));
  SavePages(QStringLiteral("stored"));
}
