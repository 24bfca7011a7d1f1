#pragma once
// Placement of the main window's controls as fractions of the page size. Pure: the caller
// gives the page size and each control's natural size (a caption's width follows its text),
// and gets a rectangle per control name, relative to the control's parent, plus the grids'
// column widths. Every position and size is truncated to whole pixels.
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <map>
#include <string>

namespace mainlayout {

// left, top, width, height as fractions of the parent's width and height.
struct FractionRect {
  const char* parent;
  const char* name;
  double left;
  double top;
  double width;
  double height;
};

// A control at (left, top) with its natural size.
struct FractionPoint {
  const char* parent;
  const char* name;
  double left;
  double top;
};

// A panel title centred horizontally, at top.
struct FractionTitle {
  const char* parent;
  const char* name;
  double top;
};

// A field and the caption right-aligned where the field begins, both centred on one row.
struct FieldRow {
  const char* field;
  const char* caption;
};

// Conditions page panels, fractions of the page.
inline constexpr std::array<FractionRect, 8> kConditionsPanels = {{
    {"PanelConditions", "PanelCustomer", 0.005, 0.01, 0.99, 0.1},
    {"PanelConditions", "PanelStandCond", 0.005, 0.12, 0.361, 0.759},
    {"PanelConditions", "PanelOpCond", 0.372, 0.12, 0.315, 0.24},
    {"PanelConditions", "PanelHum", 0.372, 0.372, 0.315, 0.15},
    {"PanelConditions", "PanelSG", 0.372, 0.534, 0.315, 0.207},
    {"PanelConditions", "PanelSC", 0.372, 0.753, 0.315, 0.128},
    {"PanelConditions", "PanelAccessories", 0.697, 0.12, 0.2985, 0.468},
    {"PanelConditions", "PanelCriteria", 0.697, 0.6, 0.2985, 0.28},
}};

// PanelCustomer: edits at these lefts, their captions right-aligned there.
inline constexpr std::array<double, 4> kCustomerLefts = {0.095, 0.354, 0.59, 0.83};
inline constexpr std::array<FieldRow, 4> kCustomerRows = {{
    {"EditCustomerID", "LabelCustomerID"},
    {"EditJobLocation", "LabelJobLocation"},
    {"EditFanTag", "LabelFanTag"},
    {"EditQuotation", "LabelQuotation"},
}};
inline constexpr double kCustomerFieldWidth = 0.156;
inline constexpr double kCustomerRowY = 0.5;

// PanelStandCond: eight rows centred on kStandCondFirstY + k * kStandCondStepY.
inline constexpr std::array<FieldRow, 8> kStandCondRows = {{
    {"EditCFM", "LabelACFM"},
    {"EditSP", "LabelSP"},
    {"EditTempF", "LabelTemp"},
    {"EditBarAlt", "ButtonAltBarPress"},
    {"ComboBoxDrive", "LabelDrive"},
    {"EditFanWidth", "LabelFanWidth"},
    {"EditRPM", "ButtonDriverRPM"},
    {"ComboBoxMetalName", "LabelMetal"},
}};
inline constexpr double kStandCondFirstY = 0.228;
inline constexpr double kStandCondStepY = 0.082;
inline constexpr double kStandCondFieldLeft = 0.595;
inline constexpr double kStandCondFieldWidth = 0.35;
inline constexpr double kStandCondCaptionRight = 0.473;

// PanelOpCond: three rows centred on kOpCondFirstY + k * kOpCondStepY.
inline constexpr std::array<FieldRow, 3> kOpCondRows = {{
    {"EditInlet", "LabelIS"},
    {"EditASP", "LabelASP"},
    {"EditTemp", "LabelStartTemp"},
}};
inline constexpr double kOpCondFirstY = 0.333;
inline constexpr double kOpCondStepY = 0.24;
inline constexpr double kOpCondFieldLeft = 0.552;
inline constexpr double kOpCondFieldWidth = 0.363;
inline constexpr double kOpCondCaptionRight = 0.494;

// PanelSG: the three fields' row centres.
inline constexpr std::array<const char*, 3> kSGFields = {"EditSpecGrav", "EditMaxDesignTemp",
                                                         "EditDensity"};
inline constexpr std::array<double, 3> kSGRowY = {0.195, 0.491, 0.787};

inline constexpr std::array<const char*, 7> kAccessoryBoxes = {
    "CheckBoxInletVanes",    "CheckBoxArrangement3", "CheckBoxInletBox", "CheckBoxInletBoxDamper",
    "CheckBoxInletBoxVanes", "CheckBoxOutletDamper", "CheckBoxEvase"};
inline constexpr double kAccessoryLeft = 0.2;
inline constexpr double kAccessoryFirstTop = 0.16;
inline constexpr double kAccessoryStepTop = 0.11;

inline constexpr std::array<FractionTitle, 3> kConditionsTitles = {{
    {"PanelStandCond", "LabelStandCond", 0.02},
    {"PanelOpCond", "LabelOpCond", 0.06},
    {"PanelAccessories", "Label4", 0.03},
}};

// Controls given as fractions of their panel. ButtonPreviousFan starts where LabelSC does.
inline constexpr std::array<FractionRect, 4> kConditionsRects = {{
    {"PanelSC", "ButtonNextFan", 0.51, 0.33, 0.41, 0.25},
    {"PanelSC", "ButtonReset", 0.62, 0.06, 0.3, 0.25},
    {"PanelCriteria", "ButtonAlterCriteria", 0.1, 0.15, 0.8, 0.2},
    {"PanelCriteria", "ButtonGenerateRPMCurve", 0.1, 0.65, 0.8, 0.2},
}};
inline constexpr FractionPoint kScheduleControlTitle = {"PanelSC", "LabelSC", 0.08, 0.08};
inline constexpr double kPreviousFanTop = 0.33;
inline constexpr double kPreviousFanWidth = 0.41;
inline constexpr double kPreviousFanHeight = 0.25;

inline constexpr std::array<double, 12> kScheduleColumnFractions = {
    0.147, 0.07, 0.07, 0.07, 0.08, 0.1, 0.07, 0.07, 0.07, 0.09, 0.08, 0.07};
inline constexpr std::array<double, 15> kSolutionColumnFractions = {
    0.05,  0.061, 0.05, 0.074, 0.068, 0.068, 0.068, 0.065,
    0.065, 0.091, 0.06, 0.059, 0.065, 0.07,  0.075};

// Drawing page, fractions of the page.
inline constexpr std::array<FractionRect, 8> kDrawingPanels = {{
    {"DrawingSheet", "PanelGivenConditions", 0.004, 0.009, 0.329, 0.41},
    {"DrawingSheet", "PanelRotDis", 0.004, 0.425, 0.329, 0.55},
    {"DrawingSheet", "PanelArr", 0.34, 0.009, 0.304, 0.54},
    {"DrawingSheet", "PanelMotor", 0.34, 0.555, 0.304, 0.42},
    {"DrawingSheet", "SpeedButtonEvase", 0.665, 0.146, 0.32, 0.16},
    {"DrawingSheet", "SpeedButtonFlange", 0.665, 0.328, 0.32, 0.16},
    {"DrawingSheet", "SpeedButtonFan", 0.665, 0.51, 0.32, 0.16},
    {"DrawingSheet", "SpeedButtonWendo", 0.665, 0.692, 0.32, 0.16},
}};

inline constexpr std::array<FractionRect, 10> kDrawingRects = {{
    {"PanelGivenConditions", "ComboBoxFanName2", 0.057, 0.265, 0.859, 0.12},
    {"PanelGivenConditions", "ComboBoxSize", 0.057, 0.519, 0.34, 0.12},
    {"PanelGivenConditions", "ComboBoxClass", 0.057, 0.8, 0.248, 0.12},
    {"PanelRotDis", "ComboBoxRot", 0.057, 0.176, 0.267, 0.078},
    {"PanelRotDis", "ComboBoxDis", 0.359, 0.176, 0.557, 0.078},
    {"PanelArr", "ComboBoxArr", 0.165, 0.113, 0.632, 0.087},
    {"PanelMotor", "ImageFrame", 0.531, 0.08, 0.311, 0.401},
    {"PanelMotor", "ComboBoxFrame", 0.062, 0.588, 0.336, 0.112},
    {"PanelMotor", "EditSpeed", 0.062, 0.834, 0.336, 0.112},
    {"PanelMotor", "EditPower", 0.531, 0.834, 0.336, 0.112},
}};

inline constexpr std::array<FractionPoint, 9> kDrawingLabels = {{
    {"PanelGivenConditions", "LabelFanType", 0.069, 0.162},
    {"PanelGivenConditions", "LabelSize", 0.069, 0.416},
    {"PanelGivenConditions", "LabelClass", 0.069, 0.697},
    {"PanelRotDis", "LabelRotation", 0.069, 0.095},
    {"PanelRotDis", "LabelDischarge", 0.359, 0.095},
    {"PanelMotor", "LabelMotor", 0.075, 0.225},
    {"PanelMotor", "LabelMotorFrame", 0.075, 0.487},
    {"PanelMotor", "LabelSpeed", 0.075, 0.733},
    {"PanelMotor", "LabelPower", 0.544, 0.733},
}};

inline constexpr std::array<FractionTitle, 3> kDrawingTitles = {{
    {"PanelGivenConditions", "LabelGivenConditions", 0.043},
    {"PanelRotDis", "LabelRotDis", 0.022},
    {"PanelArr", "LabelArr", 0.023},
}};

}  // namespace mainlayout

struct MainWindowPlacement {
  // Rectangle of each control, relative to its parent.
  std::map<std::string, QRect> rects;
  std::array<int, 12> scheduleColumnWidths{};
  std::array<int, 15> solutionColumnWidths{};

  QRect at(const std::string& name) const {
    auto it = rects.find(name);
    return it == rects.end() ? QRect() : it->second;
  }
};

// Natural size of a control by name (a caption's size follows its text).
using NaturalSizeFn = std::function<QSize(const std::string& name)>;

// The main window for a screen: the full width, 0.9999 of the height truncated.
QSize MainWindowSizeForScreen(QSize screen);

// The window's own geometry (inside its frame) for which the outer frame, the window manager's
// margins included, takes MainWindowSizeForScreen of the screen's available area at its corner.
QRect MainWindowGeometryForScreen(QRect available, QMargins frame);

// The Schedule page's title labels (customer, then job location): half the page wide,
// centred, at 0.02 H and 0.06 H.
QRect ScheduleTitleRect(double W, double H, int line, int height);

// Every control's rectangle for pages of width W and height H.
MainWindowPlacement ComputeMainWindowLayout(double W, double H, const NaturalSizeFn& natural);
