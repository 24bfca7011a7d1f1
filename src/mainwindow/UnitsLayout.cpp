// Construction and fixed-pixel layout of the units dialog.
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cstring>

#include "mainwindow/Units.h"
#include "output/UnitFactorTables.h"
#include "platform/core/Cp1252.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Handler.h"

using platform::qt::Guarded;
using platform::qt::GuardedWhenChecked;

using namespace unittables;

namespace {

// Builds the child widgets of TFormUnits, connects their signals and places them at fixed pixel
// positions. The constructor walks kQuantities from the unit tables, creates one panel, title and
// radio group per quantity, and uses the names in those tables to find the class members and click
// handlers to fill in. The custom-unit panels and the three buttons are added by hand, and
// LayoutControls then positions everything from the constants and kPlaces. Widgets are reached
// both through named members and through titles_ and radios_, whose indices follow the order of
// kQuantities and its rows.
QString ScreenText(const char* cp1252) {
  return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}

// Ties a radio's table name to the member that holds its pointer and the member function that
// handles its click, so that table-driven code can reach named members.
struct RadioBinding {
  const char* name;
  QRadioButton* TFormUnits::*radio;
  void (TFormUnits::*click)();
};

// One identifier yields all three fields: RadioButtonCFM gives the string "RadioButtonCFM", the
// member of that name and the handler RadioButtonCFMClick. A new radio therefore needs a member
// and a handler named to this pattern.
#define DROVAN_UNIT_RADIO(n) \
  { #n, &TFormUnits::n, &TFormUnits::n##Click }
const RadioBinding kRadioBindings[] = {
    DROVAN_UNIT_RADIO(RadioButtonCFM),     DROVAN_UNIT_RADIO(RadioButtonmsec),
    DROVAN_UNIT_RADIO(RadioButtonmmin),    DROVAN_UNIT_RADIO(RadioButtonmhr),
    DROVAN_UNIT_RADIO(RadioButtonlsec),    DROVAN_UNIT_RADIO(RadioButtonlmin),
    DROVAN_UNIT_RADIO(RadioButtonlhr),     DROVAN_UNIT_RADIO(RadioButtoninwg),
    DROVAN_UNIT_RADIO(RadioButtonPa),      DROVAN_UNIT_RADIO(RadioButtonkPa),
    DROVAN_UNIT_RADIO(RadioButtonmBar),    DROVAN_UNIT_RADIO(RadioButtonmmwg),
    DROVAN_UNIT_RADIO(RadioButtonmmhg),    DROVAN_UNIT_RADIO(RadioButtonbhp),
    DROVAN_UNIT_RADIO(RadioButtonkw),      DROVAN_UNIT_RADIO(RadioButtonw),
    DROVAN_UNIT_RADIO(RadioButtonlbft),    DROVAN_UNIT_RADIO(RadioButtonkgm),
    DROVAN_UNIT_RADIO(RadioButtonF),       DROVAN_UNIT_RADIO(RadioButtonC),
    DROVAN_UNIT_RADIO(RadioButtonft),      DROVAN_UNIT_RADIO(RadioButtonm),
    DROVAN_UNIT_RADIO(RadioButtoninHgBar), DROVAN_UNIT_RADIO(RadioButtonmmHgBar),
    DROVAN_UNIT_RADIO(RadioButtonftmin),   DROVAN_UNIT_RADIO(RadioButtonvmsec),
    DROVAN_UNIT_RADIO(RadioButtonvmmin),   DROVAN_UNIT_RADIO(RadioButtonvmhr),
    DROVAN_UNIT_RADIO(RadioButtonftlb),    DROVAN_UNIT_RADIO(RadioButtonNm),
    DROVAN_UNIT_RADIO(RadioButtonlbs),     DROVAN_UNIT_RADIO(RadioButtonkg),
    DROVAN_UNIT_RADIO(RadioButtonftminTS), DROVAN_UNIT_RADIO(RadioButtonmsecTS),
    DROVAN_UNIT_RADIO(RadioButtonmminTS),  DROVAN_UNIT_RADIO(RadioButtonlbft2),
    DROVAN_UNIT_RADIO(RadioButtonkgm2),
};
#undef DROVAN_UNIT_RADIO

// Linear search comparing whole names with case, so RadioButtonlbft does not match
// RadioButtonlbft2.
const RadioBinding& BindingOf(const char* name) {
  for (const RadioBinding& b : kRadioBindings) {
    if (std::strcmp(b.name, name) == 0) return b;
  }
  return kRadioBindings[0];  // unreachable: every table row has a binding
}

struct PanelBinding {
  const char* name;
  QFrame* TFormUnits::*panel;
};

// Written out as pairs because the panel names must match quantity.panelName character for
// character.
const PanelBinding kPanelBindings[] = {
    {"PanelVolume", &TFormUnits::PanelVolume},
    {"PanelPressure", &TFormUnits::PanelPressure},
    {"PanelPower", &TFormUnits::PanelPower},
    {"PanelDensity", &TFormUnits::PanelDensity},
    {"PanelTemperature", &TFormUnits::PanelTemperature},
    {"PanelElevation", &TFormUnits::PanelElevation},
    {"PanelBarometer", &TFormUnits::PanelBarometer},
    {"PanelVelocity", &TFormUnits::PanelVelocity},
    {"PanelTorque", &TFormUnits::PanelTorque},
    {"PanelWeight", &TFormUnits::PanelWeight},
    {"PanelTipSpeed", &TFormUnits::PanelTipSpeed},
    {"PanelWR2", &TFormUnits::PanelWR2},
};

// Returns a pointer to a data member rather than a widget, so the constructor can assign the panel
// through it and LayoutControls can read it back later.
QFrame* TFormUnits::*PanelOf(const char* name) {
  for (const PanelBinding& b : kPanelBindings) {
    if (std::strcmp(b.name, name) == 0) return b.panel;
  }
  // An unlisted name resolves to PanelVolume, so a new quantity needs its own row in
  // kPanelBindings or it would overwrite that member.
  return kPanelBindings[0].panel;
}

// The Qt parent owns the new frame and deletes it. Radios placed in one such frame exclude each
// other, since Qt groups auto-exclusive buttons by parent.
QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

// Where each quantity's panel sits: left, top, width, height, first radio top, radio step.
struct PanelPlace {
  int left, top, width, height, firstRadioTop, radioStep;
};

// Each column starts where the previous one ends plus a gap, which puts the left edges at 5, 227
// and 447.
constexpr int kColumn1 = 5, kColumn1Width = 215;
constexpr int kColumn2 = kColumn1 + kColumn1Width + 7, kColumn2Width = 215;
constexpr int kColumn3 = kColumn2 + kColumn2Width + 5, kColumn3Width = 200;
// The first column's tops are chained from the panel heights 182 and 160, giving 5, 192 and 357.
// These heights are repeated in kPlaces and have to change together.
constexpr int kVolumeTop = 5, kPressureTop = kVolumeTop + 182 + 5,
              kPowerTop = kPressureTop + 160 + 5;
// A small panel fits two radios: the second starts at 24 + 23 = 47 and ends at 64, inside the
// height of 74.
constexpr int kSmall = 74, kGap = 7;

// Indexed by the same q as kQuantities, so the order here must follow that table, and the table
// may not have more entries than this array.
constexpr PanelPlace kPlaces[12] = {
    {kColumn1, kVolumeTop, kColumn1Width, 182, 20, 22},                              // volume
    {kColumn1, kPressureTop, kColumn1Width, 160, 20, 22},                            // pressure
    {kColumn1, kPowerTop, kColumn1Width, 95, 20, 22},                                // power
    {kColumn2, 5, kColumn2Width, kSmall, 24, 23},                                    // density
    {kColumn2, 5 + (kSmall + kGap), kColumn2Width, kSmall, 24, 23},                  // temperature
    {kColumn2, 5 + 2 * (kSmall + kGap), kColumn2Width, kSmall, 24, 23},              // elevation
    {kColumn2, 5 + 3 * (kSmall + kGap), kColumn2Width, kSmall, 24, 23},              // barometer
    {kColumn2, 5 + 4 * (kSmall + kGap) - kGap + 10, kColumn2Width, 120, 24, 23},     // velocity
    {kColumn3, 5, kColumn3Width, kSmall, 24, 23},                                    // torque
    {kColumn3, 5 + (kSmall + kGap), kColumn3Width, kSmall, 24, 23},                  // weight
    {kColumn3, 5 + 2 * (kSmall + kGap), kColumn3Width, 97, 24, 23},                  // tip speed
    {kColumn3, 5 + 2 * (kSmall + kGap) + 97 + kGap, kColumn3Width, kSmall, 24, 23},  // WR2
};
// Follows the last panel of the third column: 271 + 74 + 7 = 352, so with its height of 99 it ends
// at 451, about level with the other two columns at 452.
constexpr int kINHouseTop = kPlaces[11].top + kSmall + kGap;
constexpr int kINHouseHeight = 99;
constexpr int kRadioHeight = 17;
constexpr int kButtonWidth = 75, kButtonHeight = 25;

}  // namespace

// Qt::Window makes this a separate window even when it has a parent. Qt::CustomizeWindowHint drops
// the default decorations, leaving the title and close button requested here.
TFormUnits::TFormUnits(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormUnits"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Units"));
  setFont(platform::qt::MakeFont(QStringLiteral("Tahoma"), 8));
  // A copy of the form's font, so the titles become bold while the radios inherit the plain one.
  QFont bold = font();
  bold.setBold(true);

  for (size_t q = 0; q < kQuantities.size(); ++q) {
    const UnitQuantity& quantity = kQuantities[q];
    QFrame* panel = MakePanel(this, quantity.panelName);
    this->*PanelOf(quantity.panelName) = panel;
    titles_[q] = new QLabel(ScreenText(quantity.title), panel);
    titles_[q]->setFont(bold);
    for (size_t e = 0; e < quantity.rows.size(); ++e) {
      const UnitTableRow& row = quantity.rows[e];
      const RadioBinding& binding = BindingOf(row.radioName);
      auto* radio = new QRadioButton(ScreenText(row.caption), panel);
      radio->setObjectName(QString::fromLatin1(row.radioName));
      this->*binding.radio = radio;
      // The same pointer is kept by position as well as by name, because LayoutControls finds the
      // radios by quantity and row.
      radios_[q][e] = radio;
      // Checking a radio that was not checked runs its click handler, by code as by mouse.
      auto click = binding.click;
      // The toggled signal also fires for the radio being switched off, so the handler is wrapped
      // to run for the checked state alone.
      connect(radio, &QRadioButton::toggled, this, GuardedWhenChecked(this, click));
    }
  }

  PanelINHouse = MakePanel(this, "PanelINHouse");
  LabelINHouse = new QLabel(QStringLiteral("OKV IN-House"), PanelINHouse);
  LabelINHouse->setFont(bold);
  // Carries the member pointers directly, as these radios are not in the unit tables and need no
  // lookup by name.
  struct Custom {
    const char* panelName;
    const char* radioName;
    const char* caption;
    QFrame* TFormUnits::*panel;
    QRadioButton* TFormUnits::*radio;
    void (TFormUnits::*click)();
  };
  const Custom customs[] = {
      {"PanelCustomVolume", "RadioButtonCustomVolume", "Custom Volume",
       &TFormUnits::PanelCustomVolume, &TFormUnits::RadioButtonCustomVolume,
       &TFormUnits::RadioButtonCustomVolumeClick},
      {"PanelCustomPressure", "RadioButtonCustomPressure", "Custom Pressure",
       &TFormUnits::PanelCustomPressure, &TFormUnits::RadioButtonCustomPressure,
       &TFormUnits::RadioButtonCustomPressureClick},
      {"PanelCustomPower", "RadioButtonCustomPower", "Custom Power", &TFormUnits::PanelCustomPower,
       &TFormUnits::RadioButtonCustomPower, &TFormUnits::RadioButtonCustomPowerClick},
  };
  for (const Custom& c : customs) {
    // Each in a panel of its own, so it does not exclude the standard radios by itself.
    QFrame* panel = MakePanel(PanelINHouse, c.panelName);
    auto* radio = new QRadioButton(QString::fromLatin1(c.caption), panel);
    radio->setObjectName(QString::fromLatin1(c.radioName));
    this->*c.panel = panel;
    this->*c.radio = radio;
    auto click = c.click;
    connect(radio, &QRadioButton::toggled, this, GuardedWhenChecked(this, click));
  }

  ButtonEnglish = new QPushButton(QStringLiteral("English Units"), this);
  ButtonEnglish->setObjectName(QStringLiteral("ButtonEnglish"));
  ButtonMetric = new QPushButton(QStringLiteral("Metric Units"), this);
  ButtonMetric->setObjectName(QStringLiteral("ButtonMetric"));
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  connect(ButtonEnglish, &QPushButton::clicked, this,
          Guarded(this, &TFormUnits::ButtonEnglishClick));
  connect(ButtonMetric, &QPushButton::clicked, this, Guarded(this, &TFormUnits::ButtonMetricClick));
  connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormUnits::ButtonOKClick));

  // Has to come last, because the layout dereferences the panels, labels, radios and buttons
  // created above.
  LayoutControls();
}

void TFormUnits::LayoutControls() {
  for (size_t q = 0; q < kQuantities.size(); ++q) {
    const PanelPlace& p = kPlaces[q];
    QFrame* panel = this->*PanelOf(kQuantities[q].panelName);
    panel->setGeometry(p.left, p.top, p.width, p.height);
    QLabel* title = titles_[q];
    // The label must take its text's size in the bold font first, since the centring on the next
    // line reads its width.
    title->adjustSize();
    title->move((p.width - title->width()) / 2, 5);
    for (size_t e = 0; e < kQuantities[q].rows.size(); ++e) {
      // Positions are relative to the panel. In the volume panel the fourth radio (e = 3) sits at
      // 20 + 3 * 22 = 86.
      radios_[q][e]->setGeometry(15, p.firstRadioTop + static_cast<int>(e) * p.radioStep,
                                 p.width - 20, kRadioHeight);
    }
  }

  PanelINHouse->setGeometry(kColumn3, kINHouseTop, kColumn3Width, kINHouseHeight);
  LabelINHouse->adjustSize();
  LabelINHouse->move((kColumn3Width - LabelINHouse->width()) / 2, 5);
  // Integer arithmetic gives panels of 180 by 16 pixels. With tops 23 apart they do not overlap,
  // and the last ends at 86 of the 99 available.
  const int customWidth = kColumn3Width * 90 / 100;
  const int customHeight = kINHouseHeight / 6;
  const int customTops[] = {24, 47, 70};
  // The panels, radios and customTops are matched by index, so the three arrays must keep the same
  // order.
  QFrame* customPanels[] = {PanelCustomVolume, PanelCustomPressure, PanelCustomPower};
  QRadioButton* customRadios[] = {RadioButtonCustomVolume, RadioButtonCustomPressure,
                                  RadioButtonCustomPower};
  for (int i = 0; i < 3; ++i) {
    customPanels[i]->setGeometry(10, customTops[i], customWidth, customHeight);
    customRadios[i]->setGeometry(5, 2, customWidth * 95 / 100, customHeight * 95 / 100);
  }

  // Ten pixels below the power panel, 357 + 95 + 10 = 462, and shared by the three buttons so that
  // they stand in one row.
  const int buttonTop = kPlaces[2].top + kPlaces[2].height + 10;
  ButtonEnglish->setGeometry(kColumn1 + (kColumn1Width - kButtonWidth) / 2, buttonTop, kButtonWidth,
                             kButtonHeight);
  ButtonMetric->setGeometry(kColumn2 + (kColumn2Width - kButtonWidth) / 2, buttonTop, kButtonWidth,
                            kButtonHeight);
  ButtonOK->setGeometry(kColumn3 + (kColumn3Width - kButtonWidth) / 2, buttonTop, kButtonWidth,
                        kButtonHeight);
  // Comes to 662 by 537 pixels. The resize must precede the centring below, which uses the form's
  // own rectangle.
  resize(kColumn3 + kColumn3Width + 15, buttonTop + 3 * kButtonHeight);
  // primaryScreen returns null when no screen is present, and the form then keeps its default
  // position. On a 1920 by 1080 screen at the origin the top left corner lands at 959 - 330 = 629
  // and 539 - 268 = 271.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}
