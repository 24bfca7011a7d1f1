#pragma once
// The fan-curve window: the curves of the selected solution large, on their own, with the
// operating point, the system curve and, on request, the inlet-vane closure curves. A click
// moves the operating point along the curve and writes it into the solution. It prints in
// portrait or landscape and copies its chart to the clipboard.
#include <QMainWindow>
#include <QSize>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/SolutionRecord.h"
#include "output/FanCurveFigures.h"
#include "output/PageContext.h"
#include "output/PlotFanCurves.h"
#include "platform/qt/FormPointer.h"

class FanData;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStatusBar;
namespace platform::qt {
class Canvas;
class PaintBox;
}  // namespace platform::qt

class TFormGraphSelectedOutput : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormGraphSelectedOutput(QWidget* parent = nullptr);
  ~TFormGraphSelectedOutput() override;

  void FormShow();
  void FormClose();
  // Shows the selected solution: where the window is open already, its fan and figures are
  // taken anew (its opening, which takes them, does not run again) and the window stays where
  // the user put it.
  void ShowSelected();
  void PaintBoxCurvesPaint(platform::qt::Canvas& canvas);
  void PaintBoxCurvesMouseDown(int x, int y);
  void Print1Click();
  // The printed page of pageWidth x pageHeight pixels, portrait or, with LandscapePrint, in
  // landscape; and the clipboard's bitmap for a paint box of width x height, a tenth taller for
  // its header band.
  void DrawPrintedPage(platform::qt::Canvas& canvas, int pageWidth, int pageHeight,
                       const PageContext& ctx);
  void DrawClipboardBitmap(platform::qt::Canvas& canvas, int width, int height,
                           const PageContext& ctx);
  void Landscape();
  void PrintSetup1Click();
  void PDFClick();
  void CopytoClipboard1Click();
  void ButtonExitClick();
  // The results were cleared: nothing of the solution is shown, printed, copied or written.
  void ReleaseSolution();
  // What the window draws held against what is selected now, at every turn of the event loop
  // and before a click, print, copy or PDF: another solution, or the selected one changed by
  // another hand (a new search, a stored line run again, the Curve page's click), is taken
  // anew and its fields sized; none selected is let go of; other units size the fields again.
  // Each asks for a paint. True when it changed what the window shows.
  bool FollowSelected();

  double GraphFlow = 0.0;                   // internal ACFM
  FanData* GraphFan = nullptr;              // owned
  SolutionRecord* GraphSolution = nullptr;  // inside findSolution
  std::array<std::uint8_t, 5> ClosureOn{};
  std::array<double, 5> ClosurePercent{};
  std::uint8_t ShowClosures = 0;
  std::uint8_t LandscapePrint = 0;
  std::uint8_t SystemCurveOnOutput = 0;
  std::uint8_t CurveOnly = 0;

  QFrame* PanelPaint = nullptr;
  platform::qt::PaintBox* PaintBoxCurves = nullptr;
  QFrame* PanelData = nullptr;
  QLineEdit* EditFan = nullptr;
  QLineEdit* EditRPM = nullptr;
  QLineEdit* EditWidth = nullptr;
  QLineEdit* EditDensity = nullptr;
  QLineEdit* EditFlow = nullptr;
  QLineEdit* EditSP = nullptr;
  QLineEdit* EditHP = nullptr;
  QLineEdit* EditSE = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* PrintLandscape = nullptr;
  QAction* AdobePDF = nullptr;
  QAction* CopytoClipboard1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;  // back from the database window: the check

 private:
  // The selected solution and its fan taken for the chart, and the fields sized for them.
  void TakeSelected();
  // The selected solution and its fan taken for the chart, as they stand now.
  void TakeSolution();
  // Whether the solution drawn is still the one selected, as the window took it.
  bool DrawsSelected() const;
  // The figures' fields sized for the widest text each shows for the fan at any click, in the
  // unit system in force, so that no click resizes the window; then the row laid out.
  void SizeFiguresForFan();
  // The figures in as many rows as the screen's width asks, and the window no wider than it.
  void LayOutFigures();
  // The window, frame included, inside the screen's available area: centred, or moved from
  // where it stands only as far as it takes.
  void FitFrameToScreen(bool centred);
  // The main window's check of its results against the fan database, then whether a solution
  // is held.
  bool HoldsSolution();
  // The chart on screen, printed and copied: operating point, closures, curves and the system
  // curve through the duty (none at or below 0 flow), whose lines the curve labels keep off.
  void DrawOutputChart(platform::qt::Canvas& canvas, double systemFlow, double systemPressure);
  // The header's texts: customer, job location and model (on the bitmap model, tag and job
  // location on one line), performance, density and date.
  std::vector<std::string> HeaderTexts(bool bitmap) const;
  // The chart in the chart rectangle of a page or bitmap of the surface's size, under its
  // header and accessory list from top, which keep clear of each other and of the chart.
  void DrawFurnishedChart(platform::qt::Canvas& canvas, PlotRect chart, QSize surface, int top,
                          bool bitmap, const PageContext& ctx, double systemFlow,
                          double systemPressure);

  QGridLayout* FiguresGrid = nullptr;
  std::array<QLabel*, fancurvefigures::kFigures> Captions{};
  int FiguresInARow = fancurvefigures::kFigures;
  // What the fields were sized for: the fan's own figures and the unit factors.
  fancurvefigures::Texts SizedTexts;
  std::array<double, 4> SizedFactors{};
  // The solution as taken or last written by the window: where it stood and what it held, and
  // the searched density its fan was made for.
  struct Taken {
    const SolutionRecord* at = nullptr;
    SolutionRecord record{};
    double density = 0.0;
  };
  static Taken Selected();
  Taken TakenSolution;
};

extern platform::qt::FormPointer<TFormGraphSelectedOutput> FormGraphSelectedOutput;
