// The curve graph and the ranged curves in the running program: created hidden at start-up,
// shown by the hidden menu's command and by the editor's Plot.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "SampleProgram.h"
#include "engine/FanData.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/DatabaseGraph.h"
#include "inhouse/RangedCurves.h"

TEST_F(SampleProgram, ChartWindowsStartHiddenAndOpenFromTheirCommands) {
  ASSERT_NE(FormRangedCurves, nullptr);
  ASSERT_NE(FormDatabaseGraph, nullptr);
  EXPECT_FALSE(FormRangedCurves->isVisible());
  EXPECT_FALSE(FormDatabaseGraph->isVisible());
  EXPECT_GT(FormRangedCurves->ComboBoxFanNames->count(), 0);

  w->RangedCurves1Click();
  EXPECT_TRUE(FormRangedCurves->isVisible());
  EXPECT_NE(FormRangedCurves->Fan(), nullptr);

  w->FanDatabase1Click();
  TFormDataBaseView& view = *FormDataBaseView;
  view.ListBoxFanSizes->setCurrentRow(1);
  view.ButtonPlotClick();
  EXPECT_TRUE(FormDatabaseGraph->isVisible());
  EXPECT_EQ(FormDatabaseGraph->ComboBoxFanNames->currentText(), view.ComboBoxFanNames->currentText());
  EXPECT_EQ(FormDatabaseGraph->ListBoxFanSizes->currentRow(), 1);
}
