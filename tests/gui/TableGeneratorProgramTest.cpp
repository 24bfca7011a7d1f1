// The table generator in the running program on the sample data: created hidden at start-up,
// shown by the hidden menu's command, and its window and printed page saved for a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>

#include "SampleProgram.h"
#include "engine/FanData.h"
#include "inhouse/TableGenerate.h"
#include "platform/qt/Desktop.h"

// Drives the form through its own handlers and turns the print job into a PDF by hooks, so the
// whole path from menu command to printed page runs without a dialog or a printer.
TEST_F(SampleProgram, TableGeneratorStartsHiddenAndPrintsItsPage) {
  ASSERT_NE(FormTableGenerator, nullptr);
  TFormTableGenerator& gen = *FormTableGenerator;
  EXPECT_FALSE(gen.isVisible());
  w->FanTables1Click();
  EXPECT_TRUE(gen.isVisible());

  gen.ComboBoxFanNames->setCurrentIndex(gen.ComboBoxFanNames->findText("J"));
  // Setting the index in code is followed by the handler call, as the size list searched next has
  // to be that of type J.
  gen.ComboBoxFanNamesChange();
  int row = 0;
  while (row < gen.ListBoxFanSizes->count() && gen.ListBoxFanSizes->text(row) != "365") ++row;
  // The loop stops at the count when 365 is not listed, so a missing size fails here instead of
  // selecting a row that does not exist.
  ASSERT_LT(row, gen.ListBoxFanSizes->count());
  gen.ListBoxFanSizes->setCurrentRow(row);
  ASSERT_NE(gen.fanData, nullptr);
  EXPECT_EQ(gen.fanData->Record.Size, 365);
  // First and last CFM, starting SP and SP increment of each section. Sixteen rows take fifteen
  // steps rounded to hundreds: 8000 / 15 = 533 becomes 500, so section 1 ends at 11500, not 12000.
  const char* values[3][4] = {
      {"4000", "12000", "2", "1"}, {"12000", "33400", "4", "2"}, {"20000", "50000", "8", "2"}};
  QLineEdit* const edits[3][4] = {
      {gen.EditCFM11, gen.EditCFM21, gen.EditStartingSP1, gen.EditIncrement1},
      {gen.EditCFM12, gen.EditCFM22, gen.EditStartingSP2, gen.EditIncrement2},
      {gen.EditCFM13, gen.EditCFM23, gen.EditStartingSP3, gen.EditIncrement3}};
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 4; ++i) edits[s][i]->setText(values[s][i]);
  }
  gen.EditARR9->setText("286T");
  gen.EditARR10->setText("326T");

  const QString shots = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
  const QString folder = shots.isEmpty() ? QDir::tempPath() : shots;
  QDir().mkpath(folder);
  const QString pdf = QDir(folder).filePath("table-generator.pdf");
  // A PDF left by an earlier run would otherwise satisfy the size check below.
  QFile::remove(pdf);
  platform::qt::DesktopHooks hooks;
  hooks.printerSetupDialog = [](QPrinter&) { return true; };
  hooks.printDialog = hooks.printerSetupDialog;  // where no printer is installed
  hooks.beginPrintJob = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  platform::qt::ScopedDesktopHooks scoped(hooks);
  gen.ButtonGenerateClick();
  EXPECT_TRUE(messages.Texts().empty());
  // A file that was never written has size 0 and fails here too.
  EXPECT_GT(QFile(pdf).size(), 5000);
  if (!shots.isEmpty()) {
    QApplication::processEvents();
    EXPECT_TRUE(gen.grab().save(QDir(folder).filePath("table-generator.png")));
  } else {
    QFile::remove(pdf);
  }
  gen.ButtonCancelClick();
  EXPECT_FALSE(gen.isVisible());
}
