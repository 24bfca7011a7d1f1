// A search's rows stay on the pages while the fan database window replaces the shown size's
// record: the grid, the Curve page and the Sound page then show the record now stored. A size
// of the rows deleted there clears them, and the status bar says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "StoredFanFixture.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "output/PDFFanCurves.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/PaintBox.h"

namespace {

class ShownRowsEdited : public StoredFanProgram {
 protected:
  // The first record of type J and the size in list order, read by walking the list.
  static FanRecord FirstOfSize(int size) {
    for (const FanRecord* r = fanDBF->GetFan("J", 0); r != nullptr && FixedText(r->TypeName) == "J";
         r = fanDBF->NextFan()) {
      if (r->Size == size) return *r;
    }
    ADD_FAILURE() << "no J " << size;
    return FanRecord{};
  }

  // The Sound page painted: the bands and LwA it shows.
  std::array<double, 9> SoundShown() {
    w->TabControl->setCurrentIndex(PageSound);
    QApplication::processEvents();
    w->PaintBoxSoundOutput->Grab();
    std::array<double, 9> shown{};
    for (int i = 0; i < 8; ++i) shown[i] = pdfFanCurves->octaveBandLw[i];
    shown[8] = pdfFanCurves->soundPowerLwA;
    return shown;
  }

  // The size deleted through the database window's Delete, answered Yes.
  void DeleteInDatabaseWindow(int size) {
    w->FanDatabase1Click();
    TFormDataBaseView& view = *FormDataBaseView;
    view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->findText("J"));
    view.ComboBoxFanNamesChange();
    int row = 0;
    while (row < view.ListBoxFanSizes->count() && view.ListBoxFanSizes->text(row) != QString::number(size)) ++row;
    ASSERT_LT(row, view.ListBoxFanSizes->count()) << size;
    view.ListBoxFanSizes->setCurrentRow(row);
    messages.Script({platform::Answer::Yes});
    view.ButtonDeleteFanClick();
    view.close();
    ASSERT_EQ(fanDBF->FindFan("J", size), nullptr);
  }

  // The texts of every result page as painted now, each page on show in turn.
  std::vector<QString> ResultPageTexts() {
    std::vector<QString> texts;
    const std::pair<int, platform::qt::PaintBox*> pages[] = {{PageSelections, w->PaintBoxSelections},
                                                             {PageCurve, w->PaintBoxCurves},
                                                             {PageProposal, w->PaintBoxProposal},
                                                             {PageSound, w->PaintBoxSoundOutput}};
    for (const auto& [page, box] : pages) {
      w->TabControl->setCurrentIndex(page);
      QApplication::processEvents();
      platform::qt::RecordingCanvas canvas;
      box->OnPaint(canvas);
      const std::vector<QString> painted = canvas.Texts();
      texts.insert(texts.end(), painted.begin(), painted.end());
    }
    for (int c = 0; c < w->StringGridSolution->columnCount(); ++c) texts.push_back(w->StringGridSolution->Cell(c, 1));
    return texts;
  }

  // The tip speed the grid shows for a speed and diameter, in the tip speed unit in force.
  static QString TipText(double speed, double diameter) {
    const double factor = pdfFanCurves->unitFactor[factorslot::kTipSpeed];
    return QString::number(
        static_cast<long long>(std::trunc(speed * M_PI * diameter / 12.0 * factor)));
  }
};

TEST_F(ShownRowsEdited, GridCurveAndSoundShowTheRecordTheDatabaseWindowStored) {
  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(findSolution->SelectedIndex, 0);
  const SolutionRecord s = findSolution->Solutions[0];
  const FanRecord before = FirstOfSize(s.FanSize);
  const std::array<double, 9> soundBefore = SoundShown();
  ASSERT_GT(soundBefore[8], 0.0);
  w->TabControl->setCurrentIndex(PageSelections);
  w->FillSolutionGrid();
  ASSERT_EQ(w->StringGridSolution->Cell(8, 1), TipText(s.Speed, before.FanDiameter));

  // A wider wheel, stored through the performance tab's OK: it stores a new record of the size
  // and deletes the one the search found.
  const float diameter = before.FanDiameter + 7.25f;
  w->FanDatabase1Click();
  TFormDataBaseView& view = *FormDataBaseView;
  view.ComboBoxFanNames->setCurrentIndex(view.ComboBoxFanNames->findText("J"));
  view.ComboBoxFanNamesChange();
  int row = 0;
  while (row < view.ListBoxFanSizes->count() &&
         view.ListBoxFanSizes->text(row) != QString::number(s.FanSize))
    ++row;
  ASSERT_LT(row, view.ListBoxFanSizes->count());
  view.ListBoxFanSizes->setCurrentRow(row);
  view.EditFanDiameter->setText(QString::number(diameter, 'g', 9));
  view.PerfSpecsClick();
  view.close();
  ASSERT_EQ(+FirstOfSize(s.FanSize).FanDiameter, diameter);

  w->TabControl->setCurrentIndex(PageSelections);
  w->FillSolutionGrid();
  EXPECT_EQ(w->StringGridSolution->Cell(8, 1), TipText(s.Speed, diameter));
  EXPECT_NE(TipText(s.Speed, diameter), TipText(s.Speed, before.FanDiameter));

  w->TabControl->setCurrentIndex(PageCurve);
  QApplication::processEvents();
  ASSERT_NE(w->CurveFanData, nullptr);
  EXPECT_EQ(+w->CurveFanData->Record.FanDiameter, diameter);

  // Every band, and so LwA, rises by 70·log10 of the diameters' ratio.
  const double rise = 70.0 * std::log10(double(diameter) / double(before.FanDiameter));
  const std::array<double, 9> soundAfter = SoundShown();
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(soundAfter[i], soundBefore[i] + rise, 1e-9) << i;
}

// The user on the Sound page deletes a size of the results in the database window and comes
// back: the results are cleared, no page names the size, the status bar says why until the
// next search, and Add has nothing to store. A size the results do not list leaves them.
TEST_F(ShownRowsEdited, ASizeOfTheResultsDeletedInTheDatabaseWindowClearsThemWithAWord) {
  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  const int count = findSolution->SolutionCount;
  const int size = findSolution->Solutions[0].FanSize;
  const auto listed = [](int s) {
    for (int i = 0; i < findSolution->SolutionCount; ++i) {
      if (findSolution->Solutions[i].FanSize == s) return true;
    }
    return false;
  };
  int unlisted = -1;
  for (const FanRecord* r = fanDBF->GetFan("J", 0); r != nullptr && FixedText(r->TypeName) == "J" && unlisted < 0;
       r = fanDBF->NextFan()) {
    if (!listed(r->Size)) unlisted = r->Size;
  }
  ASSERT_GE(unlisted, 0);
  const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(size));
  const auto names = [&](const std::vector<QString>& texts) {
    return std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(named); });
  };
  ASSERT_GT(names(ResultPageTexts()), 0);

  DeleteInDatabaseWindow(unlisted);
  ASSERT_FALSE(HasFatalFailure());
  w->TabControl->setCurrentIndex(PageSound);
  w->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(findSolution->SolutionCount, count);
  EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());

  DeleteInDatabaseWindow(size);
  ASSERT_FALSE(HasFatalFailure());
  messages.Clear();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  EXPECT_EQ(w->statusBar()->currentMessage().toStdString(),
            "The results were cleared: a fan size they listed was deleted from the fan database. "
            "Please Make a Selection again.");
  EXPECT_EQ(names(ResultPageTexts()), 0);
  // The empty grid is no search that found nothing.
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  w->AddFanButtonClick();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"There is no selected fan to add.  Please Make a Selection first."});
  EXPECT_EQ(schedule->EntryCount, 1);

  SelectTypeJ(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(listed(size));
}

}  // namespace
