// The calculator window's controls and their placement in proportion to the screen.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "platform/qt/Handler.h"
#include "tools/FanLaws.h"
#include "tools/ToolControls.h"

using platform::qt::Guarded;

namespace {

// The label is resized after the font change because bold text is wider and no layout manager does
// it; the placement code reads the label's width.
void MakeBold(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->adjustSize();
}

// The button is sized at once, since LayoutControls positions it by its own width and height. The
// parent owns it.
template <typename Button>
Button* NewChoice(QWidget* parent, const char* name) {
  auto* button = new Button(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->adjustSize();
  return button;
}

}  // namespace

// Creates the controls row by row into `rows`, then points the named members at the same widgets,
// connects the handlers and places everything. No layout manager is used, so a control added here
// also needs a place in LayoutControls.
TFormFanLaws::TFormFanLaws(QWidget* parent) : tools::ToolWindow(parent) {
  setObjectName(QStringLiteral("FormFanLaws"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Fan Laws"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  LabelConditions = tools::NewLabel(Panel1, "LabelConditions", "Conditions");
  MakeBold(LabelConditions);
  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(4);

  LabelInitialConditions = tools::NewLabel(Panel2, "LabelInitialConditions", "Initial Conditions");
  LabelCalculateChanging = tools::NewLabel(Panel2, "LabelCalculateChanging", "Calculate Changing");
  LabelNewConditions = tools::NewLabel(Panel2, "LabelNewConditions", "New Conditions");
  for (QLabel* header : {LabelInitialConditions, LabelCalculateChanging, LabelNewConditions}) {
    MakeBold(header);
  }
  LabelCalculateChanging->setWordWrap(true);
  LabelCalculateChanging->setAlignment(Qt::AlignHCenter);
  {
    // Measured after MakeBold, as the bold font sets the width. The label is made just wide enough
    // for the longer word and two lines high, so that its caption breaks between the two words.
    const QFontMetrics metrics(LabelCalculateChanging->font());
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("Calculate")),
                               metrics.horizontalAdvance(QStringLiteral("Changing")));
    LabelCalculateChanging->setFixedWidth(width + 4);
    LabelCalculateChanging->setFixedHeight(2 * metrics.height());
  }

  struct Names {
    const char* label1;
    const char* caption1;
    const char* edit1;
    const char* change;
    const char* label2;
    const char* caption2;
    const char* edit2;
  };
  // The order has to match `rows`, the value slots and the row numbers used below. FormShow
  // replaces these captions except those of the RPM and Width rows, which keep the text given
  // here.
  static constexpr Names kNames[kRows] = {
      {"LabelCFM1", "Volume1", "EditCFM1", "RadioButtonCFM", "LabelCFM2", "Volume2", "EditCFM2"},
      {"LabelSP1", "SP1", "EditSP1", "RadioButtonSP", "LabelSP2", "SP2", "EditSP2"},
      {"LabelHP1", "Power1", "EditHP1", "RadioButtonHP", "LabelHP2", "Power2", "EditHP2"},
      {"LabelRPM1", "RPM1", "EditRPM1", "CheckBoxRPM", "LabelRPM2", "RPM2", "EditRPM2"},
      {"LabelDIA1", "Wheel Dia1 (in)", "EditDIA1", "CheckBoxDIA", "LabelDIA2", "Wheel Dia2 (in)",
       "EditDIA2"},
      {"LabelDens1", "Density1", "EditDens1", "CheckBoxDens", "LabelDens2", "Density2",
       "EditDens2"},
      {"LabelWidth1", "Width1", "EditWidth1", "CheckBoxWidth", "LabelWidth2", "Width2",
       "EditWidth2"},
  };
  // The group is exclusive by default, so at most one driving quantity is chosen. The check boxes
  // stay outside it because several changes may be combined.
  radios_ = new QButtonGroup(this);
  for (int r = 0; r < kRows; ++r) {
    const Names& n = kNames[r];
    Row& row = rows[r];
    row.label1 = tools::NewLabel(Panel2, n.label1, n.caption1);
    row.edit1 = tools::NewEdit(Panel2, n.edit1);
    // The first three rows are driving quantities with radio buttons, the last four are changes
    // with check boxes. LayoutControls draws the same line at row 3.
    if (r < 3) {
      auto* radio = NewChoice<QRadioButton>(Panel2, n.change);
      radios_->addButton(radio);
      row.change = radio;
    } else {
      row.change = NewChoice<QCheckBox>(Panel2, n.change);
    }
    row.label2 = tools::NewLabel(Panel2, n.label2, n.caption2);
    row.edit2 = tools::NewEdit(Panel2, n.edit2);
  }
  // These casts are unchecked: `radio` may be used for rows 0 to 2 and `box` for rows 3 to 6,
  // matching what the loop created.
  auto radio = [this](int r) { return static_cast<QRadioButton*>(rows[r].change); };
  auto box = [this](int r) { return static_cast<QCheckBox*>(rows[r].change); };
  // The named members are second pointers to the widgets in `rows`, not further widgets; the
  // form's code uses both.
  LabelCFM1 = rows[0].label1, EditCFM1 = rows[0].edit1, RadioButtonCFM = radio(0);
  LabelCFM2 = rows[0].label2, EditCFM2 = rows[0].edit2;
  LabelSP1 = rows[1].label1, EditSP1 = rows[1].edit1, RadioButtonSP = radio(1);
  LabelSP2 = rows[1].label2, EditSP2 = rows[1].edit2;
  LabelHP1 = rows[2].label1, EditHP1 = rows[2].edit1, RadioButtonHP = radio(2);
  LabelHP2 = rows[2].label2, EditHP2 = rows[2].edit2;
  LabelRPM1 = rows[3].label1, EditRPM1 = rows[3].edit1, CheckBoxRPM = box(3);
  LabelRPM2 = rows[3].label2, EditRPM2 = rows[3].edit2;
  LabelDIA1 = rows[4].label1, EditDIA1 = rows[4].edit1, CheckBoxDIA = box(4);
  LabelDIA2 = rows[4].label2, EditDIA2 = rows[4].edit2;
  LabelDens1 = rows[5].label1, EditDens1 = rows[5].edit1, CheckBoxDens = box(5);
  LabelDens2 = rows[5].label2, EditDens2 = rows[5].edit2;
  LabelWidth1 = rows[6].label1, EditWidth1 = rows[6].edit1, CheckBoxWidth = box(6);
  LabelWidth2 = rows[6].label2, EditWidth2 = rows[6].edit2;

  ButtonPrint = tools::NewButton(Panel2, "ButtonPrint", "Print");
  ButtonCalculate = tools::NewButton(Panel2, "ButtonCalculate", "Calculate");

  // Clicks, not toggles: the handlers check and uncheck buttons themselves.
  connect(RadioButtonCFM, &QRadioButton::clicked, this, Guarded(this, &TFormFanLaws::Radio1Click));
  connect(RadioButtonSP, &QRadioButton::clicked, this, Guarded(this, &TFormFanLaws::Radio2Click));
  connect(RadioButtonHP, &QRadioButton::clicked, this, Guarded(this, &TFormFanLaws::Radio3Click));
  for (QCheckBox* check : {CheckBoxRPM, CheckBoxDIA, CheckBoxDens, CheckBoxWidth}) {
    connect(check, &QCheckBox::clicked, this, Guarded([this] { Box1Click(); }));
  }
  connect(ButtonCalculate, &QPushButton::clicked, this,
          Guarded([this] { ButtonCalculateClick(); }));
  connect(ButtonPrint, &QPushButton::clicked, this, Guarded([this] { ButtonPrintClick(); }));
  // Gives the window its size and places before the first show; FormShow repeats it once the
  // captions have their units and new widths.
  LayoutControls();
}

TFormFanLaws::~TFormFanLaws() {
  if (FormFanLaws == this) FormFanLaws = nullptr;
}

void TFormFanLaws::LayoutControls() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a size of 1024 x 768 is assumed, so the window can still be laid out.
  const QSize size = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
  LayoutControls(size.width(), size.height());
}

// Derives everything from the screen size, with fractions cut to whole pixels. On 1920 x 1080 the
// window is 1344 x 864 at (288, 108), and Panel2 is 1209 x 717 at (67, 51).
void TFormFanLaws::LayoutControls(int screenWidth, int screenHeight) {
  const int ww = static_cast<int>(0.7 * screenWidth);
  const int wh = static_cast<int>(0.8 * screenHeight);
  setFixedSize(ww, wh);
  move(screenWidth / 2 - ww / 2, screenHeight / 2 - wh / 2);
  Panel1->setGeometry(0, 0, ww, wh);
  Panel2->setGeometry(static_cast<int>(0.05 * ww), static_cast<int>(0.06 * wh),
                      static_cast<int>(0.9 * ww), static_cast<int>(0.83 * wh));
  const int pw = Panel2->width();
  // The vertical unit is a tenth of the panel's height, 71.7 in that example. It stays fractional
  // so that rounding does not add up from row to row.
  const double e = 0.1 * Panel2->height();
  LabelConditions->move(ww / 2 - LabelConditions->width() / 2, static_cast<int>(0.01 * wh));

  auto at = [](double fraction, int whole) { return static_cast<int>(fraction * whole); };
  const int editWidth = at(0.15, pw);
  const int middle = at(0.5, pw);
  // Bottom line of each row's edits: flow 2.1 e, then e apart, with 1.3 e before the speed row.
  double bottom = e + 1.1 * e;
  int changeLeft[2] = {0, 0};  // radio buttons, check boxes
  for (int r = 0; r < kRows; ++r) {
    // The rows end at 2.1, 3.1 and 4.1 e, then at 5.4, 6.4, 7.4 and 8.4 e; the wider gap parts the
    // driving quantities from the changes. With e = 71.7 the speed row ends at 387 and the width
    // row at 602.
    if (r == 3) bottom += 1.3 * e;
    else if (r > 0) bottom += e;
    Row& row = rows[r];
    const int editHeight = row.edit1->sizeHint().height();
    // Rows are fixed by their bottom line, so a taller edit grows upwards and the spacing stays
    // the same.
    const int top = static_cast<int>(bottom) - editHeight;
    const auto centred = [&](QWidget* w) { return top + editHeight / 2 - w->height() / 2; };
    row.edit1->setGeometry(at(0.23, pw), top, editWidth, editHeight);
    row.edit2->setGeometry(at(0.8, pw), top, editWidth, editHeight);
    // Labels end at a fixed line and a longer unit caption extends to the left, away from the
    // edit. In a panel 1209 wide the first column's labels end at 241 and its edits begin at 278.
    row.label1->move(at(0.2, pw) - row.label1->width(), centred(row.label1));
    row.label2->move(at(0.77, pw) - row.label2->width(), centred(row.label2));
    int& left = changeLeft[r < 3 ? 0 : 1];
    // The first button of each kind is centred and the others of that kind take over its left
    // edge, so their marks stand in one column.
    if (r == 0 || r == 3) left = middle - row.change->width() / 2;
    row.change->move(left, centred(row.change));
  }
  // Despite its name this is the bottom line of the headers: each is moved up from it by its own
  // height, so the two-line header ends level with the others.
  const int headerTop = static_cast<int>(e);
  LabelCalculateChanging->move(pw / 2 - LabelCalculateChanging->width() / 2,
                               headerTop - LabelCalculateChanging->height());
  // Needs the edits placed first, because the header is aligned to their right edge.
  // QRect::right() is the last pixel inside the rectangle, hence the 1 added.
  LabelInitialConditions->move(EditCFM1->geometry().right() + 1 - LabelInitialConditions->width(),
                               headerTop - LabelInitialConditions->height());
  LabelNewConditions->move(EditCFM2->geometry().right() + 1 - LabelNewConditions->width(),
                           headerTop - LabelNewConditions->height());
  // The buttons start 1.3 e below the top of the width edits, which is 9.7 e less the height of an
  // edit, in a panel 10 e high.
  const int buttonTop = static_cast<int>(EditWidth1->y() + 1.3 * e);
  ButtonPrint->move(pw / 3 - ButtonPrint->width() / 2, buttonTop);
  ButtonCalculate->move(2 * pw / 3 - ButtonCalculate->width() / 2, buttonTop);
}
