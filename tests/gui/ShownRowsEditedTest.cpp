// A search's rows stay on the pages while the fan database window replaces the shown size's
// record: the grid, the Curve page and the Sound page then show the record now stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <array>
#include <cmath>
#include <string>

#include "StoredFanFixture.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "output/PDFFanCurves.h"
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

}  // namespace
