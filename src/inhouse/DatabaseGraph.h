#pragma once
// The curve graph of one database fan: its pressure and power curves as interpolating and as
// smoothing splines, the efficiency curve and the test points, so that the fit of the test
// points can be judged; a click on the chart reads the values at that flow.
#include <cstdint>

#include "inhouse/FanChartWindow.h"
#include "inhouse/InHouseForms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
namespace platform::qt {
class Canvas;
class PaintBox;
}  // namespace platform::qt

class TFormDatabaseGraph : public FanChartWindow {
  Q_OBJECT

 public:
  TFormDatabaseGraph();
  ~TFormDatabaseGraph() override;

  // Opens on the editor's type and size.
  void FormShow() override;
  void ListBoxFanSizesClick() override;
  void PaintBoxMainPaint(platform::qt::Canvas& canvas);
  // A press of any button at x on the chart picks the flow there.
  void MouseClick(int x);

  double Q = -1.0;  // the read-out flow; -1 until chosen
  std::uint8_t SearchSP = 1;
  std::uint8_t SearchBHP = 1;
  double SPFactor = 0.0;
  double BHPFactor = 0.0;

  QLabel* Label1 = nullptr;
  QCheckBox* CheckBoxSPCubic = nullptr;
  QCheckBox* CheckBoxSPAuto = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* CheckBoxHPCubic = nullptr;
  QCheckBox* CheckBoxHPAuto = nullptr;
  QCheckBox* CheckBoxSE = nullptr;
  QCheckBox* CheckBoxDataPoints = nullptr;
  QFrame* PanelMain = nullptr;
  platform::qt::PaintBox* PaintBoxMain = nullptr;
  QLabel* LabelFlowCaption = nullptr;
  QLineEdit* EditFlow = nullptr;
  QLabel* LabelSPCaption = nullptr;
  QLineEdit* EditSP = nullptr;
  QLabel* LabelHPCaption = nullptr;
  QLineEdit* EditHP = nullptr;
  QLabel* LabelSECaption = nullptr;
  QLineEdit* EditSE = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* EditRPM = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* EditWidth = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* EditDensity = nullptr;
  QMenu* Printing1 = nullptr;
  QAction* Print1 = nullptr;

 private:
  void BuildChecks();
  QWidget* BuildReadOut();
  void FillReadOut();
};
