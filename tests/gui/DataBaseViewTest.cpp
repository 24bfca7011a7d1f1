// The fan database editor: its lists and record display, and the record edits of its tabs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DataBaseWorld.h"
#include "engine/FixedText.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/InputBox.h"
#include "platform/qt/StringGrid.h"

namespace {

using Bytes = std::vector<std::array<char, sizeof(FanRecord)>>;

// Every record and derate table as bytes, to show that nothing changed.
std::pair<Bytes, std::vector<std::string>> Snapshot() {
  // The walk goes through the database's own cursor: GetFan with a null type starts at the first
  // record and NextFan returns null after the last. The pointers lead into the database, so the
  // bytes are copied out; a later edit of a record then shows as a difference.
  Bytes fans;
  for (FanRecord* r = fanDBF->GetFan(nullptr, 0); r; r = fanDBF->NextFan()) {
    std::array<char, sizeof(FanRecord)> bytes;
    std::memcpy(bytes.data(), r, sizeof *r);
    fans.push_back(bytes);
  }
  std::vector<std::string> tables;
  // The two types of the fixture. A type without a table gives an empty string, so creating or
  // dropping a table changes the snapshot as much as editing one does.
  for (const char* name : {"J", "AB"}) {
    const DerateTable* t = fanDBF->GetDerateTable(name);
    tables.push_back(t ? std::string(reinterpret_cast<const char*>(t), sizeof *t) : "");
  }
  return {fans, tables};
}

// Reads the lines in display order, so a comparison with the result also checks the sorting.
QStringList Items(const platform::qt::SizeList* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->text(i);
  return items;
}

// Puts the four columns of the test-point grid.
void SetPoint(StringGrid* grid, int row, const char* flow, const char* rpm, const char* sp,
              const char* bhp) {
  const char* cells[] = {flow, rpm, sp, bhp};
  // The cells start at column 1 because column 0 holds the %WOV, which the editor works out
  // itself.
  for (int c = 0; c < 4; ++c) grid->SetCell(c + 1, row, QString::fromLatin1(cells[c]));
}

}  // namespace

// The fixture adds J before AB, and J's sizes as 365, 270, 330, so the expected order comes from
// sorting and not from the order of the records.
TEST_F(DataBaseWorld, EachTypeIsListedOnceWithItsSizesAscending) {
  ASSERT_EQ(view->ComboBoxFanNames->count(), 2);
  EXPECT_EQ(view->ComboBoxFanNames->itemText(0), "AB");
  EXPECT_EQ(view->ComboBoxFanNames->itemText(1), "J");
  Select("J", 0);
  const QStringList sizes{"270", "330", "365"};
  EXPECT_EQ(Items(view->ListBoxFanSizes), sizes);
  EXPECT_EQ(Items(view->OrganizeListBox), sizes);
  EXPECT_EQ(view->EditImportHeader->text(), "J");
  EXPECT_EQ(view->EditBaseRPM->text(), "1000");
}

TEST_F(DataBaseWorld, RecordDisplayFollowsTheFieldFormats) {
  FanRecord* r = fanDBF->GetFan("J", 2);
  // Empties points 6 to 14. Such rows keep their zeros in the four value columns but show no %WOV,
  // while rows 0 to 5 do.
  for (int i = 6; i < 15; ++i) {
    r->FlowRate[i] = r->TestRPM[i] = 0;
    r->TestSP[i] = r->TestBHP[i] = 0.0f;
  }
  // As a double 12.3f is about 12.30000019. The same value in both classes therefore reads
  // differently in the unrounded box and the rounded one.
  r->WR2[0] = 12.3f;
  r->WR2[1] = 12.3f;
  r->BaseLW[0] = 0xFFFF;  // stored as -1
  r->CorrectionFactor[0] = -3;
  // Ten characters with no terminating zero: the display must take the length from the field and
  // not look for an end mark.
  std::memcpy(r->Label, "ABCDEFGHIJ", 10);
  SetFixedText(r->Identifiers[0], "XY");
  Select("J", 2);

  StringGrid* grid = view->StringGridTestPoints;
  for (int row = 0; row < 15; ++row) {
    EXPECT_EQ(grid->Cell(0, row).isEmpty(), row >= 6) << row;
    if (row >= 6) {
      for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid->Cell(c, row), "0") << row;
    }
  }
  EXPECT_EQ(grid->Cell(0, 0), "6.25");  // 625 of 10000 at base speed
  EXPECT_EQ(grid->Cell(1, 0), "625");
  // The first class's WR2 unrounded, the others rounded.
  EXPECT_EQ(view->EditWR2_1->text().toStdString(), platform::FloatToStr(12.3f));
  EXPECT_EQ(view->EditWR2_2->text(), "12.3");
  // The sound level is read as unsigned, so all bits set show as 65535, whereas the correction
  // factor below keeps its sign.
  EXPECT_EQ(view->EditBLW1->text(), "65535");
  EXPECT_EQ(view->EditCorrectionFactor1->text(), "-3");
  EXPECT_EQ(view->EditLabel->text(), "ABCDEFGHIJ");
  EXPECT_EQ(view->EditIdentifiers1->text(), "XY");
  EXPECT_EQ(view->EditMinCFM->text(), "10%");
  EXPECT_EQ(view->LabelWOV->text(), "10000");
  EXPECT_EQ(view->FanTempDerateTable->Cell(0, 0), "1");
  EXPECT_EQ(view->FanTempDerateTable->Cell(0, 1), "0.4");
  EXPECT_EQ(view->StringGrid1->Cell(7, 0), "STEEL");
}

TEST_F(DataBaseWorld, WithoutWOVOrDerateTableTheDisplayStaysDefined) {
  // Without a wide-open volume the %WOV has nothing to divide by. The display then takes 1 as the
  // divisor: 625 / 1 x 100 = 62500, where a WOV of 10000 gives 6.25.
  fanDBF->GetFan("AB", 0)->WOV = 0;
  // J comes first because it has a derate table: its cells are filled, so any left standing would
  // show once AB is selected.
  Select("J", 0);
  Select("AB", 0);
  EXPECT_EQ(view->StringGridTestPoints->Cell(0, 0), "62500");  // divided by 1
  // A type without a derate table shows empty cells, not the last type's table.
  EXPECT_EQ(view->FanTempDerateTable->Cell(0, 0), "");
  EXPECT_EQ(view->StringGrid1->Cell(0, 0), "");
  EXPECT_EQ(view->EditFanFamilyDescription->text(), "");
}

// Each case types one bad value, presses that tab's OK and expects exactly one message, with the
// records, the derate tables and the altered flag untouched. A new check on an OK button gets its
// own row here.
TEST_F(DataBaseWorld, BadInputsChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> type;
    void (TFormDataBaseView::*ok)();
    std::string message;
  };
  StringGrid* grid = view->StringGridTestPoints;
  const Case cases[] = {
      {"flow with decimals", [&] { grid->SetCell(1, 0, "1200.5"); },
       &TFormDataBaseView::TestPointClickClick, "'1200.5' is not a valid integer value"},
      {"negative flow", [&] { grid->SetCell(1, 0, "-5"); }, &TFormDataBaseView::TestPointClickClick,
       "'-5' is not a valid integer value"},
      {"speed beyond 16 bits", [&] { grid->SetCell(2, 3, "70000"); },
       &TFormDataBaseView::TestPointClickClick, "'70000' is not a valid integer value"},
      {"no base speed", [&] { view->EditBaseRPM->setText("0"); },
       &TFormDataBaseView::TestPointClickClick, "Please enter a Base RPM greater than 0."},
      {"falling flows", [&] { grid->SetCell(1, 1, "100"); },
       &TFormDataBaseView::TestPointClickClick,
       "The test point flows must rise at base speed; press Organize."},
      {"a gap before used points", [&] { SetPoint(grid, 0, "0", "0", "0", "0"); },
       &TFormDataBaseView::TestPointClickClick,
       "The used test points must come first; press Organize."},
      {"empty percent", [&] { view->EditMinCFM->setText(""); }, &TFormDataBaseView::PerfSpecsClick,
       "'' is not a valid integer value"},
      {"percent beyond 16 bits", [&] { view->EditMaxWidth->setText("70000%"); },
       &TFormDataBaseView::PerfSpecsClick, "'70000' is not a valid integer value"},
      {"area beyond single precision", [&] { view->EditOffset->setText("1e39"); },
       &TFormDataBaseView::PerfSpecsClick, "'1e39' is not a valid floating point value"},
      {"class speed beyond 16 bits", [&] { view->EditFanRPM3->setText("1e9"); },
       &TFormDataBaseView::FanRatingButtonClick, "'1e9' is not a valid integer value"},
      {"weight not a number", [&] { view->EditWeight5->setText("heavy"); },
       &TFormDataBaseView::FanRatingButtonClick, "'heavy' is not a valid floating point value"},
      {"sound band not a number", [&] { view->EditBLW8->setText("x"); },
       &TFormDataBaseView::SoundButtonClick, "'x' is not a valid floating point value"},
      {"%WOV beyond 16 bits", [&] { view->EditWOV1->setText("40000"); },
       &TFormDataBaseView::SoundButtonClick, "'40000' is not a valid integer value"},
      {"derate factor not a number", [&] { view->FanTempDerateTable->SetCell(3, 12, "abc"); },
       &TFormDataBaseView::DerateOKClick, "'abc' is not a valid floating point value"},
  };
  Select("J", 1);
  const auto before = Snapshot();
  for (const Case& c : cases) {
    // Cancel puts the stored record back into the controls. Without it the bad value of one case
    // would still stand in the next, which could then report the wrong message.
    view->ButtonCancelClick();
    messages.Clear();
    c.type();
    // Run turns an error thrown by the handler into a recorded message, as for a real click;
    // called directly, the error would end the test. The get() is needed because unique_ptr has no
    // ->* operator.
    Run([&] { (view.get()->*c.ok)(); });
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(messages.Texts().size(), 1u) << c.what;
    EXPECT_EQ(messages.Texts()[0], c.message) << c.what;
    EXPECT_TRUE(Snapshot() == before) << c.what;
    EXPECT_FALSE(fanDBF->IsAltered) << c.what;
  }
}

TEST_F(DataBaseWorld, TabOKsReplaceTheRecordInPlace) {
  Select("J", 1);
  const FanRecord before = Stored("J", 1);
  // A percentage is accepted with or without its sign: "45%" and "45" both store 45.
  view->EditMinCFM->setText("45%");
  view->EditMaxCFM->setText("45");
  view->AllowEvaseBox->setChecked(true);
  view->PerfSpecsClick();
  FanRecord after = Stored("J", 1);
  // The unary plus makes a plain number of the field. The test macros take their arguments by
  // reference, which cannot bind to a field of a packed record; it also prints small fields as
  // numbers.
  EXPECT_EQ(+after.MinCFM, 45);
  EXPECT_EQ(+after.MaxCFM, 45);
  EXPECT_EQ(+after.AllowEvase, 1);
  // Size and record count stay the same, so the OK replaced the record and did not add a second
  // one.
  EXPECT_EQ(+after.Size, 330);
  EXPECT_EQ(fanDBF->FanCount, 4);
  EXPECT_TRUE(fanDBF->IsAltered);
  // Fields the tab does not edit are carried over byte for byte.
  EXPECT_EQ(std::memcmp(after.Reserved430, before.Reserved430, sizeof before.Reserved430), 0);
  EXPECT_EQ(std::memcmp(after.FlowRate, before.FlowRate, sizeof before.FlowRate), 0);

  // Both texts are longer than their fields: the label is cut from twelve characters to ten, the
  // identifier from seven to five.
  view->EditLabel->setText("ABCDEFGHIJKL");
  view->EditIdentifiers1->setText("1234567");
  view->EditWeight5->setText("1450.5");
  view->FanRatingButtonClick();
  after = Stored("J", 1);
  EXPECT_EQ(std::string(after.Label, 10), "ABCDEFGHIJ");
  EXPECT_EQ(std::string(after.Identifiers[0], 5), "12345");
  // The cut-off "67" must not run on into the next identifier.
  EXPECT_EQ(+after.Identifiers[1][0], 0);
  EXPECT_FLOAT_EQ(+after.Weight[4], 1450.5f);

  view->FanTempDerateTable->SetCell(2, 4, "0.77");
  view->StringGrid1->SetCell(0, 0, "Titanium");
  view->DerateOKClick();
  const DerateTable* table = fanDBF->GetDerateTable("J");
  ASSERT_NE(table, nullptr);
  EXPECT_FLOAT_EQ(+table->Factor[2][4], 0.77f);
  // Here the eight letters of "Titanium" are cut to seven to leave room for a terminating zero,
  // unlike the label and identifiers, which may fill their fields. The explicit length keeps that
  // zero in the expected string.
  EXPECT_EQ(std::string(table->Metal[0], 8), std::string("Titaniu\0", 8));
  // Still one table: J's was replaced, not joined by a second.
  EXPECT_EQ(fanDBF->DerateCount, 1);
}

TEST_F(DataBaseWorld, SoundOKStoresTheTypedSpeedLimitsUnlessTheRatingTabWasCancelled) {
  Select("J", 0);
  view->EditFanRPM1->setText("999");
  // Cancel brings back the stored 1200, so the sound tab's OK, which also writes the speed limits
  // shown on the rating tab, stores 1200 and not the abandoned 999.
  view->Button10->click();  // the rating tab's Cancel
  EXPECT_EQ(view->EditFanRPM1->text(), "1200");
  view->EditBLW2->setText("91");
  view->SoundButtonClick();
  EXPECT_EQ(+Stored("J", 0).FanRPM[0], 1200);
  EXPECT_EQ(+Stored("J", 0).BaseLW[1], 91);

  // Typed speeds are truncated, not rounded: 999.9 is stored as 999.
  view->EditFanRPM1->setText("999.9");
  view->SoundButtonClick();
  EXPECT_EQ(+Stored("J", 0).FanRPM[0], 999);
}

TEST_F(DataBaseWorld, OrganizeSortsByWOVKeepingEqualRowsInOrder) {
  Select("J", 0);
  StringGrid* grid = view->StringGridTestPoints;
  // All points run at the base speed of 1000 and the WOV is 10000, so 8000 is 80 %. The two rows
  // at 4000 tie at 40 % and differ in static pressure, 7 before 3, which shows whether the sort
  // keeps their order.
  SetPoint(grid, 0, "8000", "1000", "1", "10");
  SetPoint(grid, 1, "4000", "1000", "7", "20");
  SetPoint(grid, 2, "4000", "1000", "3", "30");
  SetPoint(grid, 3, "2000", "1000", "4", "40");
  for (int row = 4; row < 15; ++row) SetPoint(grid, row, "0", "0", "0", "0");
  view->OrganizeButtonClick();
  const char* percent[] = {"20", "40", "40", "80"};
  const char* sp[] = {"4", "7", "3", "1"};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(grid->Cell(0, row), percent[row]) << row;
    EXPECT_EQ(grid->Cell(3, row), sp[row]) << row;
  }
  // Rows without a speed sort after the used points, so a gap cannot stay in front.
  SetPoint(grid, 0, "0", "0", "0", "0");
  // The 20 % row was blanked, so the 4000s move up to rows 0 and 1, 8000 to row 2 and the blank
  // row to row 3, where its %WOV cell is empty.
  view->OrganizeButtonClick();
  EXPECT_EQ(grid->Cell(1, 0), "4000");
  EXPECT_EQ(grid->Cell(2, 3), "0");
  EXPECT_TRUE(grid->Cell(0, 3).isEmpty());
  // Organize works on the grid alone; the record waits for the tab's OK.
  EXPECT_FALSE(fanDBF->IsAltered);
}

TEST_F(DataBaseWorld, ImportCurveDataScalesByTheDiameterRatio) {
  // Diameters 40 and 44 give a ratio of 1.1. Flow goes by its cube (1.331), pressure by its square
  // (1.21) and power by its fifth power (1.61051).
  fanDBF->GetFan("J", 0)->FanDiameter = 40.0f;
  fanDBF->GetFan("J", 1)->FanDiameter = 44.0f;
  // Set apart from the other records' 1000, so that the 1100 checked below can come only from the
  // source fan.
  fanDBF->GetFan("J", 0)->BaseRPM = 1100;
  const FanRecord source = Stored("J", 0);
  Select("J", 1);
  // The organize list picks the fan to copy from; the fan selected in the size list is the one
  // whose grid is filled.
  view->OrganizeListBox->setCurrentRow(0);
  view->zListBoxClickOrganize();
  StringGrid* grid = view->StringGridTestPoints;
  for (int row : {0, 7, 14}) {
    // Flows lose their fraction: 625 x 1.331 = 831.875 would show as 831. Pressure and power are
    // shown to hundredths, hence the tolerance of 0.006, just over half a hundredth.
    EXPECT_EQ(grid->Cell(1, row).toLongLong(), static_cast<long long>(source.FlowRate[row] * 1.331))
        << row;
    EXPECT_NEAR(grid->Cell(3, row).toDouble(), source.TestSP[row] * 1.21, 0.006) << row;
    EXPECT_NEAR(grid->Cell(4, row).toDouble(), source.TestBHP[row] * 1.61051, 0.006) << row;
  }
  EXPECT_EQ(view->EditBaseRPM->text(), "1100");
  EXPECT_FALSE(grid->Cell(0, 0).isEmpty());  // Organize filled the %WOV column

  // With a diameter 0 the grid stays as it is.
  fanDBF->GetFan("J", 2)->FanDiameter = 0.0f;
  view->ButtonCancelClick();
  const QString shown = grid->Cell(1, 0);
  view->OrganizeListBox->setCurrentRow(2);
  view->zListBoxClickOrganize();
  EXPECT_EQ(grid->Cell(1, 0), shown);
  EXPECT_EQ(messages.Texts().back(), "Both fans need a wheel diameter to scale the curve data.");
}

namespace {

// Counts the lines a list lays out one by one.
class CountingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // A list view asks its delegate for a size hint per line unless it takes all lines to be of one
  // size, so the count tells which way the list was laid out.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++hints;
    return QStyledItemDelegate::sizeHint(option, index);
  }
  // Mutable because sizeHint is const in the base class and still has to count.
  mutable int hints = 0;
};

}  // namespace

TEST_F(DataBaseWorld, TheSizeListsOfAShownEditorAreNotLaidOutLineByLine) {
  FanRecord rec = Stored("J", 0);
  // 500 sizes beside the fixture's three make the 503 lines counted below.
  for (int size = 1000; size < 1500; ++size) {
    rec.Size = static_cast<uint16_t>(size);
    fanDBF->AddFan(rec, false);
  }
  view->show();
  // A view does not own its delegate. These live on the stack and are destroyed, leaving their
  // parent lists, before the fixture deletes the view.
  CountingDelegate sizes(view->ListBoxFanSizes);
  CountingDelegate organize(view->OrganizeListBox);
  view->ListBoxFanSizes->setItemDelegate(&sizes);
  view->OrganizeListBox->setItemDelegate(&organize);
  Select("J", 0);
  // Qt puts off the layout of an item view until events are processed; without this the counts
  // could be low merely because nothing had been laid out yet.
  QApplication::processEvents();
  ASSERT_EQ(view->ListBoxFanSizes->count(), 503);
  // A line-by-line layout would ask at least 503 times. The small allowance leaves room for the
  // hints Qt asks for in other places.
  EXPECT_LT(sizes.hints, 20);
  EXPECT_LT(organize.hints, 20);
  view->hide();
}

// The diameter as the editor shows it, typed again, changes nothing: also the many stored
// diameters that a float does not hold exactly (18.2 is 18.2000007... as stored).
TEST_F(DataBaseWorld, NewDiameterWithTheStoredInexactDiameterChangesNothing) {
  QString answer;
  platform::qt::SetInputBoxHandler(
      [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
        return answer;
      });
  for (const char* diameter : {"18.2", "33.3", "0.7", "182.35", "40"}) {
    SCOPED_TRACE(diameter);
    fanDBF->GetFan("J", 1)->FanDiameter = std::stof(diameter);
    // Rescaling rounds the points to hundredths, so even a rescale by a ratio of 1 would turn this
    // into 1.23 and fail the byte comparison.
    fanDBF->GetFan("J", 1)->TestSP[0] = 1.234f;  // finer than hundredths
    fanDBF->IsAltered = false;
    Select("J", 1);
    const FanRecord before = Stored("J", 1);
    answer = QString::fromLatin1(diameter);
    messages.Clear();
    view->DiaButtonClick();
    const FanRecord same = Stored("J", 1);
    EXPECT_EQ(std::memcmp(&same, &before, sizeof same), 0);
    EXPECT_FALSE(fanDBF->IsAltered);
    EXPECT_TRUE(messages.Texts().empty());
  }
}

// The edge of "the same diameter": a typed diameter that rounds to the stored float changes
// nothing; one a float step away, either way, rescales the record by the fan laws.
TEST_F(DataBaseWorld, NewDiameterOneFloatStepAwayRescalesAndNearerChangesNothing) {
  std::string answer;
  platform::qt::SetInputBoxHandler(
      [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
        return QString::fromStdString(answer);
      });
  const float stored = 18.2f;
  // The gaps to the neighbouring floats, taken in double so that they are exact. Near 18.2 a step
  // is 2^-19, about 0.0000019; 0.4 of it rounds back to the stored value, a whole one lands on the
  // neighbour.
  const double up = std::nextafter(stored, 100.0f) - double{stored};
  const double down = double{stored} - std::nextafter(stored, 0.0f);
  struct Case {
    const char* what;
    double diameter;
    bool rescales;
    bool warns;
  } cases[] = {
      {"0.4 of a step above", stored + 0.4 * up, false, false},
      {"0.4 of a step below", stored - 0.4 * down, false, false},
      {"one step above", stored + up, true, false},
      {"one step below", stored - down, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fanDBF->GetFan("J", 1)->FanDiameter = stored;
    fanDBF->IsAltered = false;
    Select("J", 1);
    const FanRecord before = Stored("J", 1);
    char text[40];
    // Seventeen significant digits bring a double back unchanged. With fewer, the fraction of a
    // step could be lost and the cases would run together.
    std::snprintf(text, sizeof text, "%.17g", c.diameter);
    answer = text;
    messages.Clear();
    view->DiaButtonClick();
    const FanRecord after = Stored("J", 1);
    // Going down warns however small the step; going up, or staying at the same float, does not.
    EXPECT_EQ(messages.Texts().size(), c.warns ? 1u : 0u);
    if (!c.rescales) {
      EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
      EXPECT_FALSE(fanDBF->IsAltered);
      continue;
    }
    // The wide-open volume by the cube of the diameter ratio, truncated.
    const double k = static_cast<float>(c.diameter) / double{stored};
    EXPECT_EQ(+after.FanDiameter, static_cast<float>(c.diameter));
    EXPECT_EQ(+after.SoundBaseDia, static_cast<float>(c.diameter));
    // With a WOV of 10000 one step up gives about 10000.003 and stays 10000, while one step down
    // gives about 9999.997 and is truncated to 9999.
    EXPECT_EQ(+after.WOV, static_cast<uint32_t>(std::trunc(k * k * k * before.WOV)));
    EXPECT_TRUE(fanDBF->IsAltered);
  }
  // The handler holds references to this test's locals, so it is taken away before they go out of
  // scope.
  platform::qt::SetInputBoxHandler({});
}

TEST_F(DataBaseWorld, NewDiameterRescalesByTheFanLaws) {
  QString answer;
  bool cancel = false;
  platform::qt::SetInputBoxHandler(
      [&](const QString& caption, const QString& prompt, const QString&) -> std::optional<QString> {
        EXPECT_EQ(caption, "New Diameter");
        EXPECT_EQ(prompt, "Enter New Diameter");
        if (cancel) return std::nullopt;
        return answer;
      });
  fanDBF->GetFan("J", 1)->FanDiameter = 40.0f;
  fanDBF->GetFan("J", 1)->TestSP[0] = 1.234f;  // finer than hundredths
  Select("J", 1);
  const FanRecord before = Stored("J", 1);

  // The same diameter changes nothing, not even the rounding of the points.
  answer = "40";
  view->DiaButtonClick();
  const FanRecord same = Stored("J", 1);
  EXPECT_EQ(std::memcmp(&same, &before, sizeof same), 0);
  EXPECT_FALSE(fanDBF->IsAltered);

  answer = "44";
  view->DiaButtonClick();
  FanRecord after = Stored("J", 1);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FLOAT_EQ(+after.TestSP[0], 1.49f);  // 1.234 x 1.21 = 1.493 to hundredths
  // The sound bands rise by 3 for 1.1 times the diameter and fall by 2 for 0.9 times, so going up
  // and down again does not return to the start.
  EXPECT_EQ(+after.BaseLW[0], before.BaseLW[0] + 3);
  EXPECT_EQ(+after.WOV, 13310u);
  EXPECT_EQ(view->LabelWOV->text(), "13310");
  EXPECT_EQ(+after.FlowRate[0], static_cast<uint32_t>(1.331 * before.FlowRate[0]));
  EXPECT_NEAR(+after.TestSP[3], before.TestSP[3] * 1.21, 0.0051);
  EXPECT_NEAR(+after.TestBHP[3], before.TestBHP[3] * 1.61051, 0.0051);
  EXPECT_FLOAT_EQ(+after.FanDiameter, 44.0f);
  EXPECT_FLOAT_EQ(+after.SoundBaseDia, 44.0f);
  // The points keep their test speeds; the curve is rescaled at the same speed.
  EXPECT_EQ(+after.TestRPM[0], +before.TestRPM[0]);
  EXPECT_TRUE(fanDBF->IsAltered);

  // The ratio is taken from the stored diameter, by now 44 and no longer 40: 39.6 / 44 = 0.9. The
  // warning does not stop the change, as the sound level below shows.
  answer = "39.6";  // 0.9 times
  view->DiaButtonClick();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"It is a bad practice to size downward in diameter"});
  EXPECT_EQ(messages.Messages()[0].caption, "Diameter Warning");
  EXPECT_EQ(+Stored("J", 1).BaseLW[0], before.BaseLW[0] + 3 - 2);

  // Cancel, a diameter that is not positive, or a stored diameter 0 change nothing.
  const auto kept = Snapshot();
  messages.Clear();
  cancel = true;
  view->DiaButtonClick();
  EXPECT_TRUE(messages.Texts().empty());
  cancel = false;
  answer = "0";
  // Messages are not cleared between this call and the end, so the list below also checks the
  // order of the three refusals.
  Run([&] { view->DiaButtonClick(); });
  answer = "abc";
  Run([&] { view->DiaButtonClick(); });
  EXPECT_TRUE(Snapshot() == kept);
  fanDBF->GetFan("J", 0)->FanDiameter = 0.0f;
  Select("J", 0);
  // A second snapshot is needed because the test itself has just set a stored diameter to 0.
  const auto kept2 = Snapshot();
  answer = "30";
  view->DiaButtonClick();
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Please enter a diameter greater than 0.",
                                      "'abc' is not a valid floating point value",
                                      "The fan has no wheel diameter to scale from."}));
  EXPECT_TRUE(Snapshot() == kept2);
  platform::qt::SetInputBoxHandler({});
}

TEST_F(DataBaseWorld, DeleteAsksThenSelectsANeighbour) {
  Select("J", 0);
  // Scripts the answer to the coming question, so no dialog waits for a user.
  messages.Script({platform::Answer::No});
  view->ButtonDeleteFanClick();
  EXPECT_EQ(fanDBF->FanCount, 4);
  EXPECT_EQ(messages.Texts().back(), "Are you sure you want to delete fan?");
  EXPECT_FALSE(fanDBF->IsAltered);

  // The first size: the next one is shown afterwards.
  messages.Script({platform::Answer::Yes});
  view->ButtonDeleteFanClick();
  EXPECT_EQ(Items(view->ListBoxFanSizes), (QStringList{"330", "365"}));
  EXPECT_EQ(view->ListBoxFanSizes->text(view->ListBoxFanSizes->currentRow()), "330");
  EXPECT_TRUE(fanDBF->IsAltered);
  // A later size: the previous one.
  view->ListBoxFanSizes->setCurrentRow(1);
  messages.Script({platform::Answer::Yes});
  view->ButtonDeleteFanClick();
  EXPECT_EQ(view->ComboBoxFanNames->currentText(), "J");
  EXPECT_EQ(view->ListBoxFanSizes->text(view->ListBoxFanSizes->currentRow()), "330");
  // The last size of a type takes its derate table along; the first type is shown.
  messages.Script({platform::Answer::Yes});
  view->ButtonDeleteFanClick();
  // AB has one size and was never deleted, which leaves it as the first type and, at the end, as
  // the one record of the original four.
  EXPECT_EQ(fanDBF->GetDerateTable("J"), nullptr);
  EXPECT_EQ(view->ComboBoxFanNames->currentText(), "AB");
  EXPECT_EQ(view->ListBoxFanSizes->currentRow(), 0);

  // No fan selected: no question.
  messages.Clear();
  // Row -1 clears the selection in a Qt list.
  view->ListBoxFanSizes->setCurrentRow(-1);
  view->ButtonDeleteFanClick();
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(fanDBF->FanCount, 1);
}

TEST_F(DataBaseWorld, DerateOKCreatesTheTableOfATypeWithoutOne) {
  Select("AB", 0);
  for (int c = 0; c < 8; ++c) {
    // A type without a table starts with empty cells, so all 8 x 13 = 104 factors are typed before
    // the OK.
    for (int r = 0; r < 13; ++r) view->FanTempDerateTable->SetCell(c, r, "0.5");
    view->StringGrid1->SetCell(c, 0, "Steel");
  }
  view->EditFanFamilyDescription->setText("Airfoil");
  view->DerateOKClick();
  const DerateTable* table = fanDBF->GetDerateTable("AB");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(FixedText(table->Name), "AB");
  EXPECT_EQ(FixedText(table->Family), "Airfoil");
  // The last cell of the grid, column 7 and row 12, shows that the first index is the column and
  // the whole table was stored.
  EXPECT_FLOAT_EQ(+table->Factor[7][12], 0.5f);
  EXPECT_EQ(fanDBF->DerateCount, 2);
  EXPECT_TRUE(messages.Texts().empty());
}

// Works without the fixture, whose database has records. The global pointer is switched before the
// view is built and put back after the inner block has destroyed it, while the empty database
// still exists.
TEST(DataBaseEmpty, AnEmptyDatabaseShowsNothingAndEveryCommandDoesNothing) {
  platform::MessageRecorder messages;
  searchtest::TempDb files({}, {});
  FanDBF db(files.Folder());
  FanDBF* saved = fanDBF;
  fanDBF = &db;
  {
    TFormDataBaseView view;
    EXPECT_EQ(view.ComboBoxFanNames->count(), 0);
    EXPECT_EQ(view.ListBoxFanSizes->count(), 0);
    for (auto handler :
         {&TFormDataBaseView::TestPointClickClick, &TFormDataBaseView::PerfSpecsClick,
          &TFormDataBaseView::FanRatingButtonClick, &TFormDataBaseView::SoundButtonClick,
          &TFormDataBaseView::DerateOKClick, &TFormDataBaseView::OrganizeButtonClick,
          &TFormDataBaseView::zListBoxClickOrganize, &TFormDataBaseView::ButtonDeleteFanClick,
          &TFormDataBaseView::DiaButtonClick, &TFormDataBaseView::ButtonPlotClick}) {
      // An error in a handler would become a message here, so the check for no messages at the end
      // covers these commands as well.
      platform::qt::RunHandler([&] { (view.*handler)(); });
    }
    platform::qt::RecordingCanvas canvas;
    // With no fan to draw, not one operation may reach the canvas.
    view.DrawFanData(canvas, 4800, 4800, [] {});
    EXPECT_TRUE(canvas.ops.empty());
  }
  fanDBF = saved;
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(db.FanCount, 0);
  EXPECT_FALSE(db.IsAltered);
}
