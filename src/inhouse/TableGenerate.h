#pragma once
// The fan table generator: a one-page rating table of one fan size (speed and power for three
// sections of 16 flows by 9 static pressures, standard air, full width), printed only.
#include <QString>
#include <QWidget>
#include <memory>

#include "inhouse/InHouseForms.h"
#include "platform/qt/SizeList.h"

class FanData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::qt {
class Canvas;
}

class TFormTableGenerator : public QWidget {
  Q_OBJECT

 public:
  // The page is laid out in units of 1/150 inch.
  static constexpr int kUnitsPerInch = 150;

  explicit TFormTableGenerator(QWidget* parent = nullptr);
  ~TFormTableGenerator() override;

  void TableCreate();
  void ComboBoxFanNamesChange();
  void ListBoxFanSizesClick();
  void FormShow();
  void ButtonCancelClick();
  void FormDestroy();
  void ButtonGenerateClick();

  // Generate's reading and checks: the section values and motor-frame texts into the members;
  // false (after its message) when a section is invalid or no fan is selected.
  bool ReadSections();
  // The whole page on a canvas of W x H units, from the members ReadSections filled.
  void DrawPage(platform::qt::Canvas& canvas, int W, int H);
  void PrintSection(platform::qt::Canvas& canvas, double y0, double cfmFrom, double cfmTo,
                    double startSP, double incrementSP);
  // The speed for (targetFlow, targetSP), or 0.
  double FindRpm();

  std::unique_ptr<FanData> fanData;
  double cfmFrom[3] = {};
  double cfmTo[3] = {};
  double startSP[3] = {};
  double incrementSP[3] = {};
  QString motorFrameText[3];
  double targetFlow = 0.0;
  double targetSP = 0.0;

  QLabel* Label16 = nullptr;
  QComboBox* ComboBoxFanNames = nullptr;
  platform::qt::SizeList* ListBoxFanSizes = nullptr;
  QLineEdit* EditCFM11 = nullptr;
  QLineEdit* EditCFM12 = nullptr;
  QLineEdit* EditCFM13 = nullptr;
  QLineEdit* EditCFM21 = nullptr;
  QLineEdit* EditCFM22 = nullptr;
  QLineEdit* EditCFM23 = nullptr;
  QLineEdit* EditStartingSP1 = nullptr;
  QLineEdit* EditStartingSP2 = nullptr;
  QLineEdit* EditStartingSP3 = nullptr;
  QLineEdit* EditIncrement1 = nullptr;
  QLineEdit* EditIncrement2 = nullptr;
  QLineEdit* EditIncrement3 = nullptr;
  QLineEdit* EditARR9 = nullptr;
  QLineEdit* EditARR9F = nullptr;
  QLineEdit* EditARR10 = nullptr;
  QPushButton* ButtonGenerate = nullptr;
  QPushButton* ButtonSetMargins = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildSection(int s);
  void PrintHeader(platform::qt::Canvas& canvas, int W, int H);
  // The page width the current page draws on (section titles are placed by it).
  int pageWidth_ = 0;
};
