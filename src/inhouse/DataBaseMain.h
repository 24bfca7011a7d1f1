#pragma once
// The fan database editor: one fan record of fanDBF and the derate table of its type on five
// tabs. A record is never held across events: it is the name list's text and the size list's
// index, resolved anew in every handler; each tab's OK builds a whole replacement record.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "inhouse/InHouseForms.h"
#include "platform/qt/SizeList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class StringGrid;
struct FanRecord;
struct DerateTable;

namespace platform {
class TableCursor;
}

namespace platform::qt {
class Canvas;
}

class TFormDataBaseView : public QWidget {
  Q_OBJECT

 public:
  explicit TFormDataBaseView(QWidget* parent = nullptr);
  ~TFormDataBaseView() override;

  // Lists and display.
  void FillFanNames(const FanRecord* rec);
  void FillFanSizes(const FanRecord* rec);
  void ListBoxFanSizesClick();
  void ComboBoxFanNamesChange();
  void FormShow();
  // Redisplays the record, dropping what was typed.
  void ButtonCancelClick();

  // Record edits.
  void TestPointClickClick();
  void PerfSpecsClick();
  void FanRatingButtonClick();
  void SoundButtonClick();
  void DerateOKClick();
  void OrganizeButtonClick();
  void zListBoxClickOrganize();
  void ButtonNewFanClick();
  void ButtonDeleteFanClick();
  void DiaButtonClick();

  // Other windows.
  void ButtonPlotClick();
  void ButtonPrintClick();
  void PrintFanData();
  // The printout on any canvas; newPage starts another page (a printer's next sheet).
  void DrawFanData(platform::qt::Canvas& canvas, int pageWidth, int pageHeight,
                   const std::function<void()>& newPage);

  // Spreadsheet exchange.
  void ExportButtonClick();
  void ImportButtonClick();
  // The import's second half, at once after the workbook was read into the exchange tables:
  // the tables into a new fan, which is added and shown.
  void Timer1Timer();
  // Empties the named exchange table and leaves it the current one.
  void DeleteTable(const std::string& name);
  std::unique_ptr<platform::TableCursor> ExcelTable;

  // The selected record (name text, size index), or null; places the fan cursor on it.
  FanRecord* SelectedFan();

  uint8_t PrintTestPoints = 1;
  uint8_t PrintPerformanceSpecs = 1;
  uint8_t PrintRatingLimits = 1;
  uint8_t PrintSoundInput = 1;
  uint8_t PrintDerateTable = 1;

  QString newDiameterText;
  QString templatePath;
  QString exchangeFolder;
  QString workbookPath;
  double newDiameter = 0.0;
  double diameterRatio = 0.0;

  // Left column.
  QLabel* Label1 = nullptr;
  // The sizes of the chosen type, shown by ListBoxFanSizes and OrganizeListBox.
  platform::qt::SizeListModel* Sizes = nullptr;
  QComboBox* ComboBoxFanNames = nullptr;
  platform::qt::SizeList* ListBoxFanSizes = nullptr;
  QPushButton* ButtonNewFan = nullptr;
  QPushButton* ButtonDeleteFan = nullptr;
  QPushButton* ButtonPlot = nullptr;
  QPushButton* ButtonPrint = nullptr;
  QPushButton* DiaButton = nullptr;
  QLabel* ExcelLabel = nullptr;
  QPushButton* ExportButton = nullptr;
  QPushButton* ImportButton = nullptr;

  QTabWidget* PageControl = nullptr;

  // "Fan Curve Test Points"
  QWidget* TabSheetTestPoints = nullptr;
  QLineEdit* EditBaseRPM = nullptr;
  StringGrid* StringGridTestPoints = nullptr;
  QPushButton* OrganizeButton = nullptr;
  QPushButton* TestPointClick = nullptr;
  QLineEdit* EditImportHeader = nullptr;
  platform::qt::SizeList* OrganizeListBox = nullptr;

  // "Performance Specs"
  QWidget* TabSheet1 = nullptr;
  QLineEdit* EditMinCFM = nullptr;
  QLineEdit* EditMaxCFM = nullptr;
  QLineEdit* EditMinWidth = nullptr;
  QLineEdit* EditMaxWidth = nullptr;
  QLineEdit* EditVIVTorque = nullptr;
  QLineEdit* EditOutletArea = nullptr;
  QLineEdit* EditInletArea = nullptr;
  QLineEdit* EditInletBoxArea = nullptr;
  QLabel* LabelWOV = nullptr;
  QLabel* LabelBaseRPM = nullptr;
  QCheckBox* AllowEvaseBox = nullptr;
  QLineEdit* EditFanDiameter = nullptr;
  QLineEdit* EditMultiplier = nullptr;
  QLineEdit* EditOffset = nullptr;
  QPushButton* PerfSpecs = nullptr;
  QPushButton* Button8 = nullptr;

  // "Fan Rating Limits"
  QWidget* TabSheetFanRatingLimits = nullptr;
  QLineEdit* EditLabel = nullptr;
  QLineEdit* EditIdentifiers1 = nullptr;
  QLineEdit* EditIdentifiers2 = nullptr;
  QLineEdit* EditIdentifiers3 = nullptr;
  QLineEdit* EditIdentifiers4 = nullptr;
  QLineEdit* EditIdentifiers5 = nullptr;
  QLineEdit* EditFanRPM1 = nullptr;
  QLineEdit* EditFanRPM2 = nullptr;
  QLineEdit* EditFanRPM3 = nullptr;
  QLineEdit* EditFanRPM4 = nullptr;
  QLineEdit* EditFanRPM5 = nullptr;
  QLineEdit* EditWheelRPM1 = nullptr;
  QLineEdit* EditWheelRPM2 = nullptr;
  QLineEdit* EditWheelRPM3 = nullptr;
  QLineEdit* EditWheelRPM4 = nullptr;
  QLineEdit* EditWheelRPM5 = nullptr;
  QLineEdit* EditWR2_1 = nullptr;
  QLineEdit* EditWR2_2 = nullptr;
  QLineEdit* EditWR2_3 = nullptr;
  QLineEdit* EditWR2_4 = nullptr;
  QLineEdit* EditWR2_5 = nullptr;
  QLineEdit* EditWeight1 = nullptr;
  QLineEdit* EditWeight2 = nullptr;
  QLineEdit* EditWeight3 = nullptr;
  QLineEdit* EditWeight4 = nullptr;
  QLineEdit* EditWeight5 = nullptr;
  QPushButton* FanRatingButton = nullptr;
  QPushButton* Button10 = nullptr;

  // "Sound Input"
  QWidget* TabSheetSoundInput = nullptr;
  QLineEdit* EditBLW1 = nullptr;
  QLineEdit* EditBLW2 = nullptr;
  QLineEdit* EditBLW3 = nullptr;
  QLineEdit* EditBLW4 = nullptr;
  QLineEdit* EditBLW5 = nullptr;
  QLineEdit* EditBLW6 = nullptr;
  QLineEdit* EditBLW7 = nullptr;
  QLineEdit* EditBLW8 = nullptr;
  QLineEdit* EditSoundBaseDia = nullptr;
  QLineEdit* EditSoundBaseRPM = nullptr;
  QLineEdit* EditWOV1 = nullptr;
  QLineEdit* EditWOV2 = nullptr;
  QLineEdit* EditWOV3 = nullptr;
  QLineEdit* EditWOV4 = nullptr;
  QLineEdit* EditWOV5 = nullptr;
  QLineEdit* EditCorrectionFactor1 = nullptr;
  QLineEdit* EditCorrectionFactor2 = nullptr;
  QLineEdit* EditCorrectionFactor3 = nullptr;
  QLineEdit* EditCorrectionFactor4 = nullptr;
  QLineEdit* EditCorrectionFactor5 = nullptr;
  QPushButton* SoundButton = nullptr;

  // "Fan Temp Derate Table"
  QWidget* TabSheet2 = nullptr;
  QLineEdit* EditFanFamilyDescription = nullptr;
  StringGrid* StringGrid1 = nullptr;
  StringGrid* FanTempDerateTable = nullptr;
  QPushButton* DerateOK = nullptr;
  QPushButton* Button4 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLeftColumn();
  void BuildTestPointsTab();
  void BuildPerformanceTab();
  void BuildRatingTab();
  void BuildSoundTab();
  void BuildDerateTab();
  void ConnectHandlers();

  void ShowRatingAndSound(const FanRecord& rec);
  void ShowPerformance(const FanRecord& rec);
  void ShowTestPoints(const FanRecord& rec);
  void ShowDerate(const DerateTable* table);

  // Replaces the stored selected record by rec (same name and size) and marks the database
  // altered; the smoothing factors are computed first, so a failure keeps the stored record.
  void Replace(FanRecord& rec);
  // The class speed limits of the rating tab into rec (the rating and sound OK both store them).
  void ReadSpeedLimits(FanRecord& rec) const;

  void DrawPerformanceSection(platform::qt::Canvas& c, const FanRecord& rec, int S, int H, int& y);
  void DrawRatingSection(platform::qt::Canvas& c, const FanRecord& rec, int S, int H, int& y);
  void DrawSoundSection(platform::qt::Canvas& c, const FanRecord& rec, int S, int H, int& y);
  void DrawTestPointSection(platform::qt::Canvas& c, int S, int H, int& y);
  void DrawDerateSection(platform::qt::Canvas& c, const DerateTable& table, int S, int H, int& y);

  // The numbered edits of a row, 0-based: Edit(kFanRPMEdits, i) is EditFanRPM<i + 1>.
  using EditMember = QLineEdit* TFormDataBaseView::*;
  QLineEdit* Edit(const EditMember* row, int i) const { return this->*row[i]; }
  static const EditMember kIdentifierEdits[5];
  static const EditMember kFanRPMEdits[5];
  static const EditMember kWheelRPMEdits[5];
  static const EditMember kWR2Edits[5];
  static const EditMember kWeightEdits[5];
  static const EditMember kBLWEdits[8];
  static const EditMember kWOVEdits[5];
  static const EditMember kCorrectionEdits[5];

  void FillExchangeTables(const FanRecord& rec);
  std::filesystem::path exchangeDatabase_;
  // The workbook row of each exchange table row of the last import.
  std::map<std::string, std::vector<int>> exchangeRows_;

  bool shown_ = false;
};
