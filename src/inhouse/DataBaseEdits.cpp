// The OK buttons of the performance, rating, sound and derate tabs. Each reads every control
// first, so a text that does not convert stops the handler before anything changes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <string>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "output/GlobalObjects.h"
#include "platform/qt/StringGrid.h"

using inhouse::ReadInt;
using inhouse::ReadKept;
using inhouse::ReadSingle;
using inhouse::ReadTrunc;
using inhouse::StoreText;

namespace {

// A percent edit: one trailing "%" is dropped.
uint16_t ReadPercent(const QLineEdit* edit) {
  QString text = edit->text();
  if (text.endsWith(QLatin1Char('%'))) text.chop(1);
  return ReadInt<uint16_t>(text);
}

// A single-precision field from its edit: the stored value while the edit is untouched.
float ReadSingle(const QLineEdit* edit) {
  return ReadKept<float>(edit, [](const QString& text) { return inhouse::ReadSingle(text); });
}

}  // namespace

void TFormDataBaseView::Replace(FanRecord& rec) {
  FanRecord* stored = SelectedFan();
  if (!stored) return;
  const int index = ListBoxFanSizes->currentRow();
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  const int32_t before = fanDBF->FanCount;
  // The replacement goes in first, with its smoothing factors computed: should either fail,
  // the stored record is still there. It sorts before the stored one of the same name and size.
  rec.Link = 0;
  fanDBF->AddFan(rec, true);
  if (fanDBF->FanCount == before) return;
  for (FanRecord* r = fanDBF->GetFan(name.c_str(), index + 1);
       r && FixedText(r->TypeName) == name; r = fanDBF->NextFan()) {
    if (r == stored) {
      fanDBF->DeleteFan();
      break;
    }
  }
  fanDBF->SetAltered();
}

void TFormDataBaseView::ReadSpeedLimits(FanRecord& rec) const {
  for (int i = 0; i < 5; ++i) {
    rec.FanRPM[i] = ReadKept<uint16_t>(Edit(kFanRPMEdits, i), ReadTrunc<uint16_t>);
    rec.WheelRPM[i] = ReadTrunc<uint16_t>(Edit(kWheelRPMEdits, i)->text());
  }
}

void TFormDataBaseView::PerfSpecsClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  FanRecord rec = *stored;
  rec.MinCFM = ReadPercent(EditMinCFM);
  rec.MaxCFM = ReadPercent(EditMaxCFM);
  rec.MinWidth = ReadPercent(EditMinWidth);
  rec.MaxWidth = ReadPercent(EditMaxWidth);
  rec.VIVTorque = ReadSingle(EditVIVTorque);
  rec.OutletArea = ReadSingle(EditOutletArea);
  rec.InletArea = ReadSingle(EditInletArea);
  rec.InletBoxArea = ReadSingle(EditInletBoxArea);
  rec.FanDiameter = ReadSingle(EditFanDiameter);
  rec.Multiplier = ReadSingle(EditMultiplier);
  rec.Offset = ReadSingle(EditOffset);
  rec.AllowEvase = AllowEvaseBox->isChecked() ? 1 : 0;
  Replace(rec);
}

void TFormDataBaseView::FanRatingButtonClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  FanRecord rec = *stored;
  ReadSpeedLimits(rec);
  StoreText(rec.Label, EditLabel->text());
  for (int i = 0; i < 5; ++i) {
    StoreText(rec.Identifiers[i], Edit(kIdentifierEdits, i)->text());
    rec.WR2[i] = ReadSingle(Edit(kWR2Edits, i));
    rec.Weight[i] = ReadSingle(Edit(kWeightEdits, i));
  }
  Replace(rec);
}

void TFormDataBaseView::SoundButtonClick() {
  const FanRecord* stored = SelectedFan();
  if (!stored) return;
  FanRecord rec = *stored;
  // The class speed limits typed on the rating tab are stored by this button too.
  ReadSpeedLimits(rec);
  rec.SoundBaseDia = ReadSingle(EditSoundBaseDia);
  rec.SoundBaseRPM = ReadTrunc<uint32_t>(EditSoundBaseRPM->text());
  for (int i = 0; i < 8; ++i) rec.BaseLW[i] = ReadTrunc<uint16_t>(Edit(kBLWEdits, i)->text());
  for (int i = 0; i < 5; ++i) {
    rec.PercentWOV[i] = ReadTrunc<int16_t>(Edit(kWOVEdits, i)->text());
    rec.CorrectionFactor[i] = ReadTrunc<int16_t>(Edit(kCorrectionEdits, i)->text());
  }
  Replace(rec);
}

void TFormDataBaseView::DerateOKClick() {
  if (!fanDBF || ComboBoxFanNames->count() == 0) return;
  const std::string name = inhouse::TextBytes(ComboBoxFanNames->currentText());
  const DerateTable* stored = fanDBF->GetDerateTable(name.c_str());
  DerateTable table{};
  if (stored) {
    table = *stored;
  } else {
    // A type without a table gets one under its own name.
    StoreText(table.Name, ComboBoxFanNames->currentText(), sizeof table.Name - 1);
  }
  for (int r = 0; r < DerateTable::kRows; ++r) {
    for (int c = 0; c < DerateTable::kMetals; ++c) {
      table.Factor[c][r] = ReadKept<float>(*FanTempDerateTable, c, r,
                                           [](const QString& text) { return ReadSingle(text); });
    }
  }
  StoreText(table.Family, EditFanFamilyDescription->text());
  for (int c = 0; c < DerateTable::kMetals; ++c) {
    StoreText(table.Metal[c], StringGrid1->Cell(c, 0), sizeof table.Metal[c] - 1);
  }
  table.Link = 0;
  // Place the derate cursor on the stored table again (reading the cells moved nothing, but
  // the cursor is what DeleteDerateTable removes).
  if (fanDBF->GetDerateTable(name.c_str())) fanDBF->DeleteDerateTable();
  fanDBF->AddDerateTable(table);
  fanDBF->SetAltered();
}
