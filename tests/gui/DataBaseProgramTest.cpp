// The fan database windows in the running program on the sample data: created hidden at
// start-up, reached through the hidden menu's command, an edit kept across a restart, and the
// windows saved for a person to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdlib>

#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/NewFan.h"
#include "inhouse/PrintBataBase.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Desktop.h"

namespace {

// Picks a fan as a user would: the type by its text in the combo box, then the size by its text in
// the list. The change handler is called by hand before the size list is read. A failed assertion
// here returns only from this helper, so the calling test runs on.
void SelectFan(TFormDataBaseView& view, const char* type, int size) {
  view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->findText(type));
  view.ComboBoxFanNamesChange();
  int row = 0;
  // The bound is tested before the text is read; with no match, row ends equal to count() and the
  // assertion below fails.
  while (row < view.ListBoxFanSizes->count() &&
         view.ListBoxFanSizes->text(row) != QString::number(size))
    ++row;
  ASSERT_LT(row, view.ListBoxFanSizes->count());
  view.ListBoxFanSizes->setCurrentRow(row);
}

}  // namespace

TEST_F(SampleProgram, DatabaseWindowsStartHiddenAndAnEditSurvivesARestart) {
  ASSERT_NE(FormDataBaseView, nullptr);
  ASSERT_NE(FormNewFan, nullptr);
  ASSERT_NE(FormPrintDataBase, nullptr);
  EXPECT_FALSE(FormDataBaseView->isVisible());
  EXPECT_FALSE(FormNewFan->isVisible());
  EXPECT_FALSE(FormPrintDataBase->isVisible());
  w->FanDatabase1Click();
  EXPECT_TRUE(FormDataBaseView->isVisible());

  SelectFan(*FormDataBaseView, "J", 365);
  FormDataBaseView->EditMinCFM->setText("33%");
  FormDataBaseView->PerfSpecsClick();
  ASSERT_TRUE(fanDBF->IsAltered);
  // The answer has to be queued before the shutdown, which asks whether to save the altered
  // database.
  messages.Script({platform::Answer::Yes});
  app::ShutdownApplication();
  ASSERT_FALSE(messages.Texts().empty());
  EXPECT_EQ(messages.Texts().front(), "Fan DataBase has been altered.  Save the new Data?");

  // A second FanDBF loads from the data folder, so the check covers what was written and not the
  // record in memory.
  FanDBF reloaded(std::getenv("DROVAN_DATA_DIR"));
  const FanRecord* rec = reloaded.FindFan("J", 365);
  ASSERT_NE(rec, nullptr);
  // Unary plus passes a promoted copy, since EXPECT_EQ takes its arguments by reference. The text
  // "33%" is stored as the number 33.
  EXPECT_EQ(+rec->MinCFM, 33);
}

TEST_F(SampleProgram, DatabaseWindowsForAPerson) {
  const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
  // The skip returns from the test, so without a folder no window is opened and no image written.
  if (folder.isEmpty()) GTEST_SKIP() << "DROVAN_SCREENSHOTS names no folder";
  QDir().mkpath(folder);
  w->FanDatabase1Click();
  TFormDataBaseView& view = *FormDataBaseView;
  SelectFan(view, "J", 365);
  const char* names[] = {"database-test-points.png", "database-performance.png",
                         "database-rating.png", "database-sound.png", "database-derate.png"};
  // The names follow the tab order, so index 0 is saved as database-test-points.png and index 4 as
  // database-derate.png.
  for (int tab = 0; tab < 5; ++tab) {
    view.PageControl->setCurrentIndex(tab);
    // Pending layout and paint events run before the grab.
    QApplication::processEvents();
    EXPECT_TRUE(view.grab().save(QDir(folder).filePath(names[tab])));
  }
  view.ButtonNewFanClick();
  FormNewFan->RadioButtonYes->setChecked(true);
  FormNewFan->editFanName->setText("XJ");
  FormNewFan->editFanSize->setText("365");
  QApplication::processEvents();
  EXPECT_TRUE(FormNewFan->grab().save(QDir(folder).filePath("new-fan.png")));
  // The form is only hidden, with no confirming click, after its fields were filled for the
  // picture.
  FormNewFan->hide();
  view.ButtonPrintClick();
  QApplication::processEvents();
  EXPECT_TRUE(FormPrintDataBase->grab().save(QDir(folder).filePath("print-dialog.png")));

  platform::qt::DesktopHooks hooks;
  // Returning true acts as the user accepting the printer dialog; false would cancel the print.
  hooks.printDialog = [](QPrinter&) { return true; };
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QDir(folder).filePath("database-print.pdf"));
  };
  platform::qt::ScopedDesktopHooks scoped(hooks);
  FormPrintDataBase->ButtonPrintClick();
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("database-print.pdf")));
}
