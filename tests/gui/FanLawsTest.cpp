// The fan laws calculator: the calculation in every mode, its messages, the exclusive mode
// buttons, the unit captions, the layout and the printed report.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "ToolsFixture.h"
#include "platform/qt/Canvas.h"
#include "tools/FanLaws.h"

namespace {

// Each test gets a fresh calculator, fills its edits by name, picks a mode and calculates, then
// reads the edits back as text. A driving quantity (a radio button) yields the other new
// conditions from one ratio, while the ticked boxes yield flow, pressure and power from the ratios
// of their rows. Results land in the same edits that serve as inputs, so tests running several
// cases clear the edits between them.
class FanLawsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    form = std::make_unique<TFormFanLaws>();
  }
  void TearDown() override {
    form.reset();
    ToolsTest::TearDown();
  }

  // Edit texts by name: "CFM1" -> EditCFM1.
  QLineEdit* Edit(const char* name) {
    // The lookup goes by object name, so renaming an edit in the form breaks the tests at run
    // time, not at compile time.
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit") + QLatin1String(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }
  // Edits that are not listed keep their text, so a second call adds to the first or overwrites
  // parts of it.
  void Type(std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [name, text] : texts) Edit(name)->setText(QString::fromLatin1(text));
  }
  std::string Text(const char* name) { return Edit(name)->text().toStdString(); }

  std::unique_ptr<TFormFanLaws> form;
};

TEST_F(FanLawsTest, DrivingQuantityModes) {
  // The out list holds only the edits worth checking in a case; an empty text there means the edit
  // must stay blank.
  struct Case {
    const char* what;
    QAbstractButton* mode;
    std::initializer_list<std::pair<const char*, const char*>> in;
    std::initializer_list<std::pair<const char*, const char*>> out;
  };
  // With r as new over initial, flow r = 1.2 scales speed and width by r and diameter by its cube
  // root: 30 x 1.0627 = 31.88. Pressure r = 4 scales speed and diameter by the square root, 2, and
  // density by 4, leaving width alone. Power r = 32 scales speed by the cube root, 3.1748,
  // diameter by the fifth root, 2, and density and width by 32. Blank initial values count as 0,
  // and -1.125 rounds away from zero to -1.13.
  const Case cases[] = {
      {"flow", form->RadioButtonCFM,
       {{"CFM1", "1000"}, {"CFM2", "1200"}, {"RPM1", "1000"}, {"DIA1", "30"},
        {"Width1", "100"}, {"Dens1", "0.08"}},
       {{"CFM2", "1200"}, {"RPM2", "1200"}, {"DIA2", "31.88"}, {"Width2", "120"},
        {"Dens2", "0.08"}, {"SP2", ""}, {"HP2", ""}}},
      {"inputs keep what was typed", form->RadioButtonSP,
       {{"SP1", "1"}, {"SP2", "4.000"}, {"CFM2", "1234.567"}, {"RPM1", "1000"}},
       {{"SP2", "4.000"}, {"CFM2", "1234.567"}, {"HP2", ""}, {"RPM2", "2000"}}},
      {"static pressure x 4", form->RadioButtonSP,
       {{"SP1", "1.5"}, {"SP2", "6"}, {"RPM1", "1000"}, {"DIA1", "30"}, {"Width1", "100"},
        {"Dens1", "0.075"}},
       {{"RPM2", "2000"}, {"DIA2", "60"}, {"Dens2", "0.3"}, {"Width2", "100"}, {"SP2", "6"}}},
      {"power x 32", form->RadioButtonHP,
       {{"HP1", "1"}, {"HP2", "32"}, {"RPM1", "1000"}, {"DIA1", "30"}, {"Width1", "100"},
        {"Dens1", "0.075"}},
       {{"RPM2", "3174.8"}, {"DIA2", "60"}, {"Dens2", "2.4"}, {"Width2", "3200"}}},
      {"equal pressures keep two decimals", form->RadioButtonSP,
       {{"SP1", "2"}, {"SP2", "2"}, {"Dens1", "0.074"}},
       {{"Dens2", "0.07"}, {"RPM2", "0"}}},
      {"negative values round like positive ones", form->RadioButtonSP,
       {{"SP1", "2"}, {"SP2", "2"}, {"RPM1", "-50"}, {"DIA1", "-1.125"}},
       {{"RPM2", "-50"}, {"DIA2", "-1.13"}}},
  };
  for (const Case& c : cases) {
    // Results of the case before would otherwise stand in the edits as if typed for this one.
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) edit->clear();
    Type(c.in);
    c.mode->click();
    // The handler is called directly here, while ErrorsWriteNothing goes through the button to
    // reach the guard around it.
    form->ButtonCalculateClick();
    for (const auto& [name, text] : c.out) EXPECT_EQ(Text(name), text) << c.what << " " << name;
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FanLawsTest, ChangeMode) {
  Type({{"CFM1", "1000"}, {"SP1", "1"}, {"HP1", "1"}, {"RPM1", "1000"}, {"RPM2", "2000"},
        {"DIA1", "30"}, {"DIA2", "60"}, {"Dens2", "5"}});
  // Speed and diameter both double. Flow goes with speed times diameter cubed, 2 x 8 = 16;
  // pressure with both squared, 4 x 4 = 16; power with speed cubed times diameter to the fifth, 8
  // x 32 = 256.
  form->CheckBoxRPM->click();
  form->CheckBoxDIA->click();
  form->ButtonCalculateClick();
  EXPECT_EQ(Text("CFM2"), "16000");
  EXPECT_EQ(Text("SP2"), "16");
  EXPECT_EQ(Text("HP2"), "256");
  EXPECT_EQ(Text("RPM2"), "2000");
  EXPECT_EQ(Text("Dens2"), "5");  // an unticked row does not count

  // An input keeps what was typed, also when a second Calculate reads it again: a density
  // ratio of 0.075 / 0.0625 = 1.2 each time (0.08 rounded would give 1.28).
  form->CheckBoxRPM->click();
  form->CheckBoxDIA->click();
  form->CheckBoxDens->click();
  Type({{"SP1", "10"}, {"HP1", "12"}, {"Dens1", "0.0625"}, {"Dens2", "0.075"}});
  for (int round = 0; round < 2; ++round) {
    form->ButtonCalculateClick();
    EXPECT_EQ(Text("Dens2"), "0.075") << round;
    EXPECT_EQ(Text("SP2"), "12") << round;
    EXPECT_EQ(Text("HP2"), "14.4") << round;
  }
  form->CheckBoxDens->click();

  // Nothing ticked: rounded copies of the initial values.
  Type({{"CFM1", "1000.126"}, {"SP1", "2.346"}, {"HP1", "3"}});
  form->ButtonCalculateClick();
  EXPECT_EQ(Text("CFM2"), "1000.13");
  EXPECT_EQ(Text("SP2"), "2.35");
  EXPECT_EQ(Text("HP2"), "3");
}

TEST_F(FanLawsTest, ErrorsWriteNothing) {
  struct Case {
    const char* what;
    QAbstractButton* button;  // clicked before the calculation, or nullptr
    std::initializer_list<std::pair<const char*, const char*>> in;
    const char* text;
    const char* caption;
  };
  // The cube root case has a ratio of 1200 / -1000 = -1.2. In the overflow case 1e300 / 1e-300
  // would be 1e600, far above the largest double of about 1.8e308. Both must end in a message, not
  // in figures.
  const Case cases[] = {
      {"density ticked without Dens2", form->CheckBoxDens,
       {{"RPM1", "1000"}, {"RPM2", "1100"}, {"Dens1", "0.075"}},
       "Please enter Density for Initial and New Conditions.", "Density Error"},
      {"flow without CFM2", form->RadioButtonCFM, {{"CFM1", "1000"}},
       "Please enter CFM for Initial and New Conditions.", "CFM Error"},
      {"cube root of a negative ratio", form->RadioButtonCFM,
       {{"CFM1", "-1000"}, {"CFM2", "1200"}, {"DIA1", "30"}},
       "The new conditions are out of range.", "Fan Laws"},
      {"overflow", form->RadioButtonHP, {{"HP1", "1e-300"}, {"HP2", "1e300"}, {"Width1", "1e300"}},
       "The new conditions are out of range.", "Fan Laws"},
      {"not a number", nullptr, {{"CFM1", "abc"}}, "'abc' is not a valid floating point value",
       nullptr},
  };
  for (const Case& c : cases) {
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) edit->clear();
    // A click toggles a check box, so the boxes have to start unticked for the case's click to
    // tick one.
    form->CheckBoxRPM->setChecked(false);
    form->CheckBoxDens->setChecked(false);
    Type(c.in);
    // Width2 is a result in the radio button modes, so it shows whether anything was written. Its
    // three decimals would not survive the rounding to two, so even a rewrite of the same value
    // would be noticed.
    Type({{"Width2", "77.777"}});
    if (c.button != nullptr) c.button->click();
    messages.Clear();
    form->ButtonCalculate->click();  // through the guard that shows errors
    ASSERT_EQ(messages.Messages().size(), 1u) << c.what;
    EXPECT_EQ(messages.Messages()[0].text, c.text) << c.what;
    // A null caption means that the case leaves the caption unchecked.
    if (c.caption != nullptr) {
      EXPECT_EQ(messages.Messages()[0].caption, c.caption) << c.what;
    }
    EXPECT_EQ(Text("Width2"), "77.777") << c.what;
  }
}

// The exclusion runs between the two groups: ticking a box clears the radio buttons, and choosing
// a radio button clears the ticked boxes. The boxes do not clear each other, as ChangeMode relies
// on two at once.
TEST_F(FanLawsTest, RadioButtonsAndCheckBoxesExcludeEachOther) {
  form->RadioButtonSP->click();
  EXPECT_TRUE(form->RadioButtonSP->isChecked());
  form->CheckBoxRPM->click();
  EXPECT_TRUE(form->CheckBoxRPM->isChecked());
  EXPECT_FALSE(form->RadioButtonCFM->isChecked() || form->RadioButtonSP->isChecked() ||
               form->RadioButtonHP->isChecked());
  form->CheckBoxWidth->click();
  form->RadioButtonHP->click();
  EXPECT_TRUE(form->RadioButtonHP->isChecked());
  EXPECT_FALSE(form->CheckBoxRPM->isChecked() || form->CheckBoxWidth->isChecked());
}

TEST_F(FanLawsTest, CaptionsFollowTheUnitSystem) {
  form->FormShow();
  EXPECT_EQ(form->windowTitle(), "Fan Laws  -  English Units");
  EXPECT_EQ(form->LabelDIA1->text(), "Wheel Dia1 (in)");
  EXPECT_EQ(form->LabelDens2->text(), QString::fromUtf8("Density2 (lb/ft\xC2\xB3)"));
  pdf.englishUnits = 0;
  // The unit label holds the cubed sign as the single Latin-1 byte B3, while the caption is
  // compared with its two-byte UTF-8 form, so the form has to convert it as Latin-1.
  pdf.unitLabel[labelslot::kVolume] = "m\xB3/sec";
  pdf.unitLabel[labelslot::kPressure] = "Pa";
  form->FormShow();
  EXPECT_EQ(form->windowTitle(), "Fan Laws  -  Metric Units");
  EXPECT_EQ(form->LabelDIA2->text(), "Wheel Dia2 (mm)");
  EXPECT_EQ(form->LabelCFM1->text(), QString::fromUtf8("Volume1 (m\xC2\xB3/sec)"));
  EXPECT_EQ(form->LabelSP2->text(), "SP2 (Pa)");
  // Speed has the same unit in both systems, and its caption carries none.
  EXPECT_EQ(form->LabelRPM1->text(), "RPM1");
}

TEST_F(FanLawsTest, LayoutFollowsTheScreenSize) {
  form->LayoutControls(1000, 800);
  // The window takes 0.7 of the screen's width and 0.8 of its height. The panel then takes 0.9 of
  // the window's width, 630, and 0.83 of its height, 531.2 cut to 531.
  EXPECT_EQ(form->size(), QSize(700, 640));
  EXPECT_EQ(form->Panel2->geometry(), QRect(35, 38, 630, 531));
  // A tenth of the panel's height, the unit the rows are spaced by.
  const double e = 53.1;
  EXPECT_EQ(form->EditCFM1->x(), 144);
  EXPECT_EQ(form->EditCFM2->x(), 504);
  // QRect::bottom() is y + height - 1, hence the 1 added to get the real lower edge: 2.1 x 53.1 =
  // 111.51, cut to 111. The same goes for right() below.
  EXPECT_EQ(form->EditCFM1->geometry().bottom() + 1, static_cast<int>(2.1 * e));
  EXPECT_EQ(form->EditSP1->y() - form->EditCFM1->y(), 53);
  EXPECT_EQ(form->EditRPM1->geometry().bottom() + 1, static_cast<int>(2.1 * e + 3.3 * e));
  EXPECT_EQ(form->LabelCFM1->geometry().right() + 1, 126);
  EXPECT_EQ(form->LabelCFM2->geometry().right() + 1, 485);
  EXPECT_EQ(form->RadioButtonCFM->x() + form->RadioButtonCFM->width() / 2, 315);
  EXPECT_EQ(form->RadioButtonHP->x(), form->RadioButtonCFM->x());
  EXPECT_EQ(form->CheckBoxWidth->x(), form->CheckBoxRPM->x());
  EXPECT_EQ(form->LabelNewConditions->geometry().right(), form->EditCFM2->geometry().right());
  EXPECT_EQ(form->LabelInitialConditions->geometry().bottom() + 1, 53);
  EXPECT_EQ(form->ButtonCalculate->x() + form->ButtonCalculate->width() / 2, 420);
  // The same screen gives the same layout, whatever happened before.
  const QRect before = form->EditWidth2->geometry();
  // Laying out for another screen in between shows that positions come from the screen size alone
  // and do not build on the previous layout.
  form->LayoutControls(1600, 1200);
  form->LayoutControls(1000, 800);
  EXPECT_EQ(form->EditWidth2->geometry(), before);
}

TEST_F(FanLawsTest, Report) {
  Type({{"CFM1", "1000"}, {"CFM2", "1200"}, {"Width1", "100"}, {"Width2", "120"}});
  form->RadioButtonCFM->click();
  platform::qt::RecordingCanvas canvas;
  // The arguments are the page width in pixels and the pixels per inch, so the title at 200 stands
  // two inches down. No calculation ran before, so the report has to draw what the edits hold.
  form->DrawReport(canvas, 1000, 100);
  EXPECT_EQ(canvas.Count(platform::qt::RecordingCanvas::Kind::Picture), 1);  // the logo
  const auto* title = canvas.FindText("Fan Laws");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->points[0].y(), 200);
  const auto* header = canvas.FindText("Calculate Changing");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->points[0].y(), 300);
  // A 14 point line at 100 pixels per inch, 1400 / 72 = 19 in whole pixels; the first row lies
  // three lines below the header, at 357.
  const int h = 14 * 100 / 72;
  const auto* first = canvas.FindText("1000");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->points[0], QPoint(280, 300 + 3 * h));
  const auto* x = canvas.FindText("X");
  ASSERT_NE(x, nullptr);
  // The mark stands in the middle of the page on the flow row, because flow is the chosen mode.
  EXPECT_EQ(x->points[0], QPoint(500, 300 + 3 * h));
  EXPECT_TRUE(canvas.HasText("120 %"));
  EXPECT_TRUE(canvas.HasText("Diameter1 (in)"));
  const auto* label = canvas.FindText("Volume2 (ACFM)");
  ASSERT_NE(label, nullptr);
  // Labels of the new conditions are right-aligned, so the start plus the text width must reach
  // 770 whatever the font measures.
  EXPECT_EQ(label->points[0].x() + canvas.TextWidth("Volume2 (ACFM)"), 770);

  // A calculated window and its report, for a person to look at.
  Type({{"RPM1", "1000"}, {"DIA1", "30"}, {"Dens1", "0.075"}});
  form->ButtonCalculateClick();
  form->show();
  Shot(form->grab().toImage(), "fanlaws-english.png");
  // At 100 pixels per inch this is a page of 8.5 by 11 inches.
  QImage page = platform::qt::NewBitmap(850, 1100);
  {
    // The inner block ends the painter before the image is used below; QPainter must be finished
    // with a QImage before others rely on its pixels.
    QPainter painter(&page);
    platform::qt::PainterCanvas pageCanvas(painter);
    form->DrawReport(pageCanvas, 850, 100);
  }
  Shot(page, "fanlaws-report.png");
  pdf.englishUnits = 0;
  pdf.unitLabel[labelslot::kVolume] = "m\xB3/sec";
  // The window is shown anew so that its captions can take up the metric units set above.
  form->hide();
  form->show();
  Shot(form->grab().toImage(), "fanlaws-metric.png");
}

}  // namespace
