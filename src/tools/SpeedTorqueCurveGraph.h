#pragma once
// The speed-torque tool's graph window: the start-up torque at the fan shaft against fan speed,
// from the values stored by the input window, drawn through the shared chart plotter; printed
// or copied to the clipboard as a sheet with the logo, title, fan, date and assumptions.
#include <QWidget>

#include "platform/qt/FormPointer.h"

class QAction;
class QLabel;
class QFrame;
class QMenu;
class QMenuBar;
namespace platform::qt {
class Canvas;
class PaintBox;
}  // namespace platform::qt

// The quantities of one drawing, from the input window's stored values.
struct TorqueQuantities {
  double coldPower = 0;     // P, brake horsepower at the cold start
  double frictionTorque = 0;  // Tf, ft-lb
  double fullLoadTorque = 0;  // Tmax at the operating speed, ft-lb
  double operatingSpeed = 0;  // N, rpm
  double coldDensity = 0;
};

// The quantities of the input window's values.
TorqueQuantities ComputeTorque(double operatingSpeed, double designDensity, double coldDensity,
                               double wheelWeight, double shaftDiameter,
                               double frictionCoefficient, double bhpAt10Percent);

class TFormSpeedTorqueCurveGraph : public QWidget {
  Q_OBJECT

 public:
  explicit TFormSpeedTorqueCurveGraph(QWidget* parent = nullptr);
  ~TFormSpeedTorqueCurveGraph() override;

  static TorqueQuantities Quantities();

  void PaintBoxSpeedGraphPaint(platform::qt::Canvas& canvas);
  // The whole sheet into that rectangle of any canvas.
  void DrawSheet(platform::qt::Canvas& canvas, int left, int top, int right, int bottom);
  void PrintSetup1Click();
  void Print1Click();
  void PastetoClipboard1Click();
  void ButtonExitClick();

  QLabel* Label1 = nullptr;
  QLabel* LabelOKVModel = nullptr;
  QFrame* Panel1 = nullptr;
  platform::qt::PaintBox* PaintBoxSpeedGraph = nullptr;
  QMenuBar* MainMenuTorque = nullptr;
  QMenu* Options1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* N1 = nullptr;
  QAction* PastetoClipboard1 = nullptr;
};

extern platform::qt::FormPointer<TFormSpeedTorqueCurveGraph> FormSpeedTorqueCurveGraph;
