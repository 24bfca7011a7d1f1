#pragma once
// The ranged-curves window: the rating chart of one database fan with its class speed curves
// and bands, and a legend of the classes' speed limits; printed with the maker's logo.
#include <QImage>

#include "inhouse/FanChartWindow.h"
#include "inhouse/InHouseForms.h"

class QFrame;
class QLabel;
namespace platform::qt {
class Canvas;
class PaintBox;
}  // namespace platform::qt

class TFormRangedCurves : public FanChartWindow {
  Q_OBJECT

 public:
  TFormRangedCurves();
  ~TFormRangedCurves() override;

  // Fills the name list from fanDBF, keeping the selected name when it is still there.
  void GraphCreate();
  void FormShow() override;
  void ListBoxFanSizesClick() override;
  void PaintGraph(platform::qt::Canvas& canvas);
  void PrintSetup1Click();
  void Print1Click();
  // One printed page: title, logo and chart on a page of that size.
  void DrawPrintPage(platform::qt::Canvas& canvas, int pageWidth, int pageHeight);

  // The paint box's width and the height 400, kept by each paint for the next show.
  int KeptWidth = 0;
  int KeptHeight = 0;

  QLabel* StaticText[8] = {};  // StaticText1 ... StaticText8
  QFrame* PanelGraph = nullptr;
  platform::qt::PaintBox* PaintBoxGraph = nullptr;
  QLabel* ImageOKVLogo = nullptr;
  QMenu* Options1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;

 private:
  void BuildLegend();
  void WriteLegend();
};
