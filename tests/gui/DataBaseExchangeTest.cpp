// The spreadsheet exchange of the fan database editor: export into the exchange tables and a
// workbook, import of workbooks made here, and workbooks that cannot make a fan.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QTabWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "ExchangeWorld.h"
#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "inhouse/DataBaseExchange.h"
#include "inhouse/core/ExchangeTables.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/WorkProgress.h"
#include "support/AnotherUser.h"

namespace fs = std::filesystem;
using exchangetest::SheetCells;
using exchangetest::ValidFan;
using exchangetest::WorkbookBuilder;
using platform::TableCursor;

TEST(ExchangeNames, XlsxIsAppendedUnlessPresentInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"book", "book.xlsx"},         {"book.xlsx", "book.xlsx"}, {"book.XLSX", "book.XLSX"},
      {"book.xls", "book.xls.xlsx"}, {"a.XlSx", "a.XlSx"}};
  for (const auto& [chosen, expected] : cases) {
    EXPECT_EQ(inhouse::WorkbookFileName(chosen).toStdString(), expected) << chosen;
  }
  EXPECT_EQ(platform::qt::QtFileFilter(inhouse::kWorkbookFilter),
            QStringLiteral("Excel files (*.xlsx *.XLSX)"));
}

TEST_F(Exchange, ExportWritesTheShownPointsMetalsAndAWholeWorkbook) {
  Select("J", 0);
  const fs::path book = Folder() / "j270";
  Export(book);
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_EQ(requests.back().folder.toStdString(), Folder().string());
  EXPECT_TRUE(fs::exists(Folder() / "j270.xlsx"));
  EXPECT_EQ(Rows("Fan Curve Test Points"), 15);
  EXPECT_EQ(Rows("Performance Specs"), 7);
  EXPECT_EQ(Rows("Fan Rating Limits"), 6);
  EXPECT_EQ(Rows("Sound Input"), 8);
  EXPECT_EQ(Rows("Fan Temp Derate Table"), 8);

  // Six used points (BHP "0" below), a BHP typed with a leading blank, a fourth metal of 0.
  FanRecord* rec = fanDBF->GetFan("J", 0);
  for (int i = 6; i < 15; ++i) rec->TestRPM[i] = 0, rec->TestBHP[i] = 0;
  view->ListBoxFanSizesClick();
  answers.push_back((Folder() / "j270.xlsx").string());
  messages.Script({platform::Answer::Yes});
  Run([&] { view->ExportButtonClick(); });
  EXPECT_EQ(Rows("Fan Curve Test Points"), 6);
  view->StringGridTestPoints->SetCell(4, 3, QStringLiteral(" 5"));
  view->FanTempDerateTable->SetCell(3, 0, QStringLiteral("0"));
  messages.Script({platform::Answer::Yes});
  Export(Folder() / "j270.xlsx");
  EXPECT_EQ(Rows("Fan Curve Test Points"), 3);
  EXPECT_EQ(Rows("Fan Temp Derate Table"), 3);

  // The workbook holds the same rows: read back into a fresh exchange database.
  const fs::path copy = Folder() / "copy.mdb";
  exchange::CreateExchangeDatabase(copy);
  const platform::qt::SheetRows rows = inhouse::ExchangeConverter().Read(Folder() / "j270.xlsx", copy);
  EXPECT_EQ(rows.at("Fan Curve Test Points"), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(rows.at("Fan Temp Derate Table").size(), 3u);
}

TEST_F(Exchange, NumbersGoOutInFullWhetherShownOrTyped) {
  Select("J", 0);
  const FanRecord rec = Stored("J", 0);
  view->StringGridTestPoints->SetCell(3, 0, QStringLiteral("4.2265"));  // typed
  view->EditOutletArea->setText(QStringLiteral("5.08845"));
  Export(Folder() / "full");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  TableCursor t;
  t.Open(Database(), "Fan Curve Test Points", TableCursor::Mode::ReadOnly);
  t.First();
  EXPECT_EQ(t.FieldByName("SP").AsFloat(), 4.2265);
  t.Next();
  // Shown as 9.84; stored and exported as 9.84375.
  ASSERT_NE(view->StringGridTestPoints->Cell(3, 1), QStringLiteral("9.84375"));
  EXPECT_EQ(static_cast<float>(t.FieldByName("SP").AsFloat()), Val(rec.TestSP[1]));
  EXPECT_EQ(static_cast<float>(t.FieldByName("BHP").AsFloat()), Val(rec.TestBHP[1]));
  t.SelectTable("Performance Specs");
  t.First();
  t.Next();
  EXPECT_EQ(t.FieldByName("DATA").AsFloat(), 5.08845);
}

TEST_F(Exchange, AnExistingWorkbookIsReplacedOnlyOnYesAndAFailureIsReported) {
  Select("J", 0);
  const fs::path book = Folder() / "keep.xlsx";
  std::ofstream(book) << "old";
  answers = {book.string()};
  messages.Script({platform::Answer::No});
  Run([&] { view->ExportButtonClick(); });  // No, then the dialog again, cancelled
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"File already exists! Do you want to replace it?"});
  EXPECT_EQ(messages.Messages()[0].caption, "File Error");
  EXPECT_EQ(requests.size(), 2u);
  std::ifstream in(book);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

  messages.Clear();
  // Into a folder that is not there.
  const fs::path missing = Folder() / "no such folder";
  Export(missing / "book");
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"'" + (missing / "book.xlsx").string() +
                                     "' can not be saved: its folder '" + missing.string() +
                                     "' does not exist."});
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(Exchange, ATypedNumberThatIsNoNumberLeavesTheTablesAsTheyWere) {
  Select("J", 0);
  Export(Folder() / "first");
  view->EditMultiplier->setText(QStringLiteral("abc"));
  Export(Folder() / "second");
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "'abc' is not a valid floating point value");
  EXPECT_EQ(Rows("Fan Curve Test Points"), 15);
  EXPECT_FALSE(fs::exists(Folder() / "second.xlsx"));
  // Nothing of the failed command holds the file.
  TableCursor other;
  other.Open(Database(), "Sound Input", TableCursor::Mode::ReadWrite);
  EXPECT_NO_THROW(other.StartTransaction());
}

TEST_F(Exchange, DeleteTableEmptiesTheWholeTable) {
  Select("J", 0);
  Export(Folder() / "book");
  TableCursor t;
  t.Open(Database(), "Sound Input", TableCursor::Mode::ReadWrite);
  t.First();
  t.Next();
  t.Next();
  t.Edit();
  t.SetField("NUM", 0);  // rows numbered 1, 2, 0, 4 ...
  t.Post();
  t.Close();
  view->DeleteTable("Sound Input");
  view->ExcelTable->Close();
  EXPECT_EQ(Rows("Sound Input"), 0);
}

TEST_F(Exchange, AHandMadeWorkbookImportsWithItsValuesAndTheDerivedWideOpenVolume) {
  for (bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared strings" : "inline strings");
    const fs::path book = Folder() / "Excel" / "fan.XLSX";
    fs::create_directories(book.parent_path());
    Save(ValidFan(), book, shared);
    Import(Folder() / "Excel" / "fan.XLSX");
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(requests.back().folder.toStdString(), (Folder() / "Excel").string());
    const FanRecord* rec = fanDBF->FindFan("QX", 44);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(Val(rec->WOV), 7200u);  // 6600 - (90 - 100) / (90 - 80) x 600
    EXPECT_EQ(Val(rec->BaseRPM), 1000u);
    EXPECT_EQ(Val(rec->FlowRate[4]), 6000u);
    EXPECT_EQ(Val(rec->FlowRate[5]), 6600u);
    EXPECT_EQ(Val(rec->TestRPM[6]), 0);
    EXPECT_FLOAT_EQ(Val(rec->TestSP[1]), 8.5f);
    EXPECT_FLOAT_EQ(Val(rec->Multiplier), 1.0f);
    EXPECT_FLOAT_EQ(Val(rec->FanDiameter), 36.5f);
    EXPECT_EQ(Val(rec->MaxWidth), 100);
    EXPECT_EQ(Val(rec->AllowEvase), 1);
    EXPECT_EQ(FixedText(rec->Identifiers[1]), "II");
    EXPECT_EQ(FixedText(rec->Identifiers[2]), "");
    EXPECT_EQ(Val(rec->WheelRPM[2]), 1650);
    EXPECT_EQ(FixedText(rec->Label), "Class");
    EXPECT_EQ(Val(rec->BaseLW[7]), 74);
    EXPECT_EQ(Val(rec->CorrectionFactor[4]), 1);
    EXPECT_EQ(Val(rec->SoundBaseRPM), 1000u);
    const DerateTable* table = fanDBF->GetDerateTable("QX");
    ASSERT_NE(table, nullptr);  // one metal is enough
    // Factors as the workbook holds them, not cut to the two decimals the editor shows.
    EXPECT_EQ(Val(table->Factor[0][1]), 0.956f);
    EXPECT_EQ(Val(table->Factor[0][2]), 0.951f);
    EXPECT_EQ(FixedText(table->Metal[0]), "STEEL");
    EXPECT_EQ(FixedText(table->Family), "Radial blade");
    EXPECT_TRUE(fanDBF->IsAltered);
    // The editor shows the new fan.
    EXPECT_EQ(view->ComboBoxFanNames->currentText(), QStringLiteral("QX"));
  }
}

TEST_F(Exchange, AWideOpenVolumeThatThePointsGiveExactlyIsNotCutShortByTheDivision) {
  // The exact %WOV of 6000 and 6600 CFM at 6700: the line meets 100 % an ulp short of 6700.
  auto sheets = ValidFan();
  sheets["Fan Curve Test Points"][6][2] = "#98.5074626865672";
  sheets["Fan Curve Test Points"][7][2] = "#89.5522388059701";
  Save(sheets, Folder() / "exact.xlsx");
  Import(Folder() / "exact.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const FanRecord* rec = fanDBF->FindFan("QX", 44);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(Val(rec->WOV), 6700u);
}

TEST_F(Exchange, ATypeWithADerateTableKeepsItAndNeedsNoMetal) {
  auto sheets = ValidFan();
  sheets["Fan Curve Test Points"][1][0] = "J";
  sheets["Fan Temp Derate Table"].resize(1);
  const DerateTable before = *fanDBF->GetDerateTable("J");
  Save(sheets, Folder() / "j.xlsx");
  Import(Folder() / "j.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_NE(fanDBF->FindFan("J", 44), nullptr);
  EXPECT_EQ(std::memcmp(fanDBF->GetDerateTable("J"), &before, sizeof before), 0);
}

TEST_F(Exchange, AWorkbookThatCannotMakeAFanIsRefusedWithItsSheetAndRow) {
  using Sheets = std::map<std::string, SheetCells>;
  const char* points = "Fan Curve Test Points";
  struct Case {
    const char* what;
    std::function<void(Sheets&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"number 16", [&](Sheets& s) { s[points][2][1] = "#16"; },
       "Sheet \"Fan Curve Test Points\", row 3: \"NUM\" 16 is not 1 to 15."},
      {"sixteen points",
       [&](Sheets& s) {
         for (int n = 7; n <= 16; ++n) s[points].push_back({"", "#" + std::to_string(n)});
       },
       "Sheet \"Fan Curve Test Points\", row 18: a fan has at most 15 test points."},
      {"one point", [&](Sheets& s) { s[points].resize(2); },
       "Sheet \"Fan Curve Test Points\": a fan needs at least two test points."},
      {"speed 0", [&](Sheets& s) { s[points][6][4] = "#0"; },
       "Sheet \"Fan Curve Test Points\", row 7: test point 6 has a speed of 0."},
      {"same %WOV", [&](Sheets& s) { s[points][7][2] = "#90"; },
       "Sheet \"Fan Curve Test Points\", row 8: test points 5 and 6 have the same %WOV."},
      {"empty type", [&](Sheets& s) { s[points][1][0] = ""; },
       "Sheet \"Fan Curve Test Points\", row 2: \"TYPE\" is empty."},
      {"size 12.5", [&](Sheets& s) { s[points][1][8] = "#12.5"; },
       "Sheet \"Fan Curve Test Points\", row 2: '12.5' is not a valid fan size."},
      {"size text", [&](Sheets& s) { s[points][1][8] = "big"; },
       "Sheet \"Fan Curve Test Points\", row 2: 'big' is not a valid fan size."},
      {"SP text", [&](Sheets& s) { s[points][5][5] = "high"; },
       "Sheet \"Fan Curve Test Points\", row 6: 'high' is not a valid floating point value"},
      {"point missing", [&](Sheets& s) { s[points][5][1] = "#3"; },
       "Sheet \"Fan Curve Test Points\", row 6: \"NUM\" 3 appears twice."},
      {"band 9", [&](Sheets& s) { s["Sound Input"][8][0] = "#9"; },
       "Sheet \"Sound Input\", row 9: \"NUM\" 9 is not 1 to 8."},
      {"no metal", [&](Sheets& s) { s["Fan Temp Derate Table"].resize(1); },
       "Sheet \"Fan Temp Derate Table\": a fan needs at least one metal."},
      {"nine metals",
       [&](Sheets& s) {
         SheetCells& metals = s["Fan Temp Derate Table"];
         for (int n = 2; n <= 9; ++n) {
           metals.push_back(metals[1]);
           metals.back()[0] = "#" + std::to_string(n);
         }
       },
       "Sheet \"Fan Temp Derate Table\", row 10: a fan has at most 8 metals."},
      {"long label", [&](Sheets& s) { s["Fan Rating Limits"][6][1] = "ABCDEFGHIJK"; },
       "Sheet \"Fan Rating Limits\", row 7: \"LABELS\" 'ABCDEFGHIJK' is longer than 10 "
       "characters."},
      {"long identifier", [&](Sheets& s) { s["Fan Rating Limits"][2][1] = "ABCDEF"; },
       "Sheet \"Fan Rating Limits\", row 3: \"LABELS\" 'ABCDEF' is longer than 5 characters."},
      {"no sheet", [&](Sheets& s) { s.erase("Sound Input"); }, "has no sheet \"Sound Input\"."},
      {"speed too large", [&](Sheets& s) { s[points][2][4] = "#70000"; },
       "Sheet \"Fan Curve Test Points\", row 3: '70000' is not a valid integer value"},
  };
  const int before = FanCount();
  const fs::path book = Folder() / "bad.xlsx";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheets sheets = ValidFan();
    c.change(sheets);
    Save(sheets, book);
    messages.Clear();
    Import(book);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(c.message), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(FanCount(), before);
    EXPECT_EQ(fanDBF->GetDerateTable("QX"), nullptr);
    EXPECT_FALSE(fanDBF->IsAltered);
  }
}

TEST_F(Exchange, ALabelAndIdentifiersOfTheFullWidthComeBackWhole) {
  Select("J", 0);
  view->EditLabel->setText(QStringLiteral("ABCDEFGHIJ"));
  view->EditIdentifiers1->setText(QStringLiteral("ABCDE"));
  Run([&] { view->FanRatingButtonClick(); });
  ASSERT_EQ(FixedText(fanDBF->GetFan("J", 0)->Label), "ABCDEFGHIJ");
  Export(Folder() / "whole");
  Import(Folder() / "whole.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  // The imported record goes before the stored one of the same size.
  ASSERT_EQ(FanCount(), 5);
  const FanRecord back = Stored("J", 0);
  EXPECT_EQ(std::string(back.Label, sizeof back.Label), "ABCDEFGHIJ");
  EXPECT_EQ(std::string(back.Identifiers[0], sizeof back.Identifiers[0]), "ABCDE");
}

TEST_F(Exchange, ALargeWorkbookIsReadOnlyAsFarAsItIsUsedAndLeavesNothingBehind) {
  // 200,000 filled rows below the seven that are read; the first one past them a row number
  // that no sheet can hold, so that reading it would refuse the workbook.
  auto sheets = ValidFan();
  SheetCells& specs = sheets["Performance Specs"];
  specs.reserve(200'008);
  for (int n = 0; n < 200'000; ++n) specs.push_back({"#7", "", "", "#1"});
  WorkbookBuilder big;
  for (const auto& [name, rows] : sheets) big.Sheet(name, rows);
  big.rowNumbers["Performance Specs"] = {{8, "2000000"}};
  big.Save(Folder() / "big.xlsx");
  Import(Folder() / "big.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const FanRecord* rec = fanDBF->FindFan("QX", 44);
  ASSERT_NE(rec, nullptr);
  EXPECT_FLOAT_EQ(Val(rec->Offset), 0.0f);  // from the seventh row, not a later one
  EXPECT_EQ(Rows("Performance Specs"), 7);

  // Rows an earlier run left in the exchange tables go in one statement.
  {
    TableCursor t;
    t.Open(Database(), "Sound Input", TableCursor::Mode::ReadWrite);
    t.StartTransaction();
    for (int n = 0; n < 20'000; ++n) {
      t.Append();
      t.SetField("NUM", n + 1);
      t.Post();
    }
    t.Commit();
  }
  Save(ValidFan(), Folder() / "small.xlsx");
  Import(Folder() / "small.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  for (const char* table : {"Fan Curve Test Points", "Performance Specs", "Fan Rating Limits",
                            "Sound Input", "Fan Temp Derate Table"}) {
    EXPECT_LE(Rows(table), 8) << table;
  }
}

TEST_F(Exchange, WorkOfMoreThanASecondShowsItsProgress) {
  Save(ValidFan(), Folder() / "fan.xlsx");
  const int before = platform::qt::WorkProgress::DialogsShown();
  Import(Folder() / "fan.xlsx");
  EXPECT_EQ(platform::qt::WorkProgress::DialogsShown(), before);  // done at once
  // Each look at the clock finds another 0.4 s gone.
  long long now = 0;
  platform::qt::WorkProgress::SetClock([&] { return now += 400; });
  Import(Folder() / "fan.xlsx");
  Select("J", 0);
  Export(Folder() / "j");
  platform::qt::WorkProgress::SetClock({});
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_EQ(platform::qt::WorkProgress::DialogsShown(), before + 2);
}

TEST_F(Exchange, RowNumbersOutsideTheRowsOfASheetAreRefused) {
  // The last two rows of "Sound Input" get these "r" texts (empty: none, the row after).
  struct Case {
    const char* before;
    const char* last;
    const char* message;  // nullptr: imported
  };
  const Case cases[] = {
      {"2147483647", "", "gives row 2147483647, beyond the last row of a sheet, 1048576."},
      {"1048577", "1048578", "gives row 1048577, beyond the last row of a sheet, 1048576."},
      {"99999999999", "", "gives row 99999999999, beyond"},
      {"99999999999999999999999", "", "gives row 99999999999999999999999, beyond the last row"},
      {"-3", "", "gives row -3, before the first row of a sheet, 1."},
      {"-99999999999999999999999", "", "gives row -99999999999999999999999, before the first"},
      {"0", "", "gives row 0, before the first row of a sheet, 1."},
      {"7x", "", "gives row 7x, which is no row number."},
      {"1048575", "", nullptr},
  };
  const fs::path book = Folder() / "rows.xlsx";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    WorkbookBuilder b;
    for (const auto& [name, rows] : ValidFan()) b.Sheet(name, rows);
    b.rowNumbers["Sound Input"] = {{7, c.before}, {8, c.last}};
    b.Save(book);
    messages.Clear();
    Import(book);
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
      EXPECT_NE(fanDBF->FindFan("QX", 44), nullptr);
      continue;
    }
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(c.message), std::string::npos) << messages.Texts()[0];
    EXPECT_NE(messages.Texts()[0].find("xl/worksheets/"), std::string::npos);
    EXPECT_EQ(fanDBF->FindFan("QX", 44), nullptr);
    EXPECT_FALSE(fanDBF->IsAltered);
  }
}

// A row numbered at or below the one before it would be merged into that row (or the
// header): refused naming file, part and row; the tables and the fans stay.
TEST_F(Exchange, RowNumbersThatDoNotIncreaseAreRefused) {
  // Rows of "Fan Curve Test Points" (0-based) and their "r" texts.
  const std::pair<std::map<std::size_t, std::string>, std::string> cases[] = {
      {{{2, "2"}}, "gives row 2, not after row 2: row numbers must increase."},
      {{{2, "1"}}, "gives row 1, not after row 2: row numbers must increase."},
      {{{4, "9"}, {5, "8"}}, "gives row 8, not after row 9: row numbers must increase."},
  };
  const fs::path book = Folder() / "backward.xlsx";
  for (const auto& [numbers, message] : cases) {
    SCOPED_TRACE(message);
    WorkbookBuilder b;
    for (const auto& [name, rows] : ValidFan()) b.Sheet(name, rows);
    b.rowNumbers["Fan Curve Test Points"] = numbers;
    b.Save(book);
    messages.Clear();
    Import(book);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string said = messages.Texts()[0];
    EXPECT_NE(said.find("'" + book.string() + "'"), std::string::npos) << said;
    EXPECT_NE(said.find("xl/worksheets/"), std::string::npos) << said;
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_EQ(fanDBF->FindFan("QX", 44), nullptr);
    EXPECT_FALSE(fanDBF->IsAltered);
  }
}

// A text with a letter that the fan data's Windows-1252 texts lack is refused naming sheet,
// row and column, not imported with "?" in its place; one they hold comes in whole.
TEST_F(Exchange, ALabelWithALetterOutsideWindows1252IsRefused) {
  auto sheets = ValidFan();
  sheets["Fan Rating Limits"][6][1] =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";                              // Łódź
  Save(sheets, Folder() / "lodz.xlsx", false);  // the test's shared strings split the first byte
  Import(Folder() / "lodz.xlsx");
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Sheet \"Fan Rating Limits\" of '" +
                                     (Folder() / "lodz.xlsx").string() +
                                     "', row 7, column \"LABELS\" can not hold the character "
                                     "\"\xC5\x81\"."});
  EXPECT_EQ(fanDBF->FindFan("QX", 44), nullptr);

  messages.Clear();
  sheets["Fan Rating Limits"][6][1] = "K\xC3\xB6ln\xE2\x82\xAC";  // Köln€
  Save(sheets, Folder() / "koeln.xlsx", false);
  Import(Folder() / "koeln.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const FanRecord* rec = fanDBF->FindFan("QX", 44);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(FixedText(rec->Label), "K\xF6ln\x80");
}

// Parts larger than any limit the reader once had (32 MB) are read as a stream: a sheet whose
// helper column runs on below the used rows, and shared strings of an extra sheet of notes.
TEST_F(Exchange, PartsOfAnySizeAreReadAsAStream) {
  auto sheets = ValidFan();
  SheetCells& specs = sheets["Performance Specs"];
  specs[0].push_back("HELPER");
  const std::string helper = "#" + std::string(30, '1') + ".25";
  specs.reserve(specs.size() + 420'000);
  for (int n = 0; n < 420'000; ++n) specs.push_back({"", "", "", "", "", helper});
  SheetCells& notes = sheets["Notes"];
  notes.reserve(330'000);
  for (int n = 0; n < 330'000; ++n)
    notes.push_back({"note " + std::to_string(n) + std::string(40, '.')});
  Save(sheets, Folder() / "large.xlsx");
  Import(Folder() / "large.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const FanRecord* rec = fanDBF->FindFan("QX", 44);
  ASSERT_NE(rec, nullptr);
  EXPECT_FLOAT_EQ(Val(rec->FanDiameter), 36.5f);
}

// An import that runs on within one sheet (here twenty thousand rows of notes, a megabyte, in
// inline strings so that the bulk is in the sheet) shows its progress before that sheet is done,
// and its Cancel leaves the fan data as they were.
TEST_F(Exchange, AnImportShowsItsProgressWithinASheetAndCancelLeavesTheFansAsTheyWere) {
  auto sheets = ValidFan();
  SheetCells& points = sheets["Fan Curve Test Points"];
  points[0].push_back("NOTE");
  for (int n = 0; n < 20000; ++n)
    points.push_back({"", "", "", "", "", "", "", "", "", "", "a note"});
  Save(sheets, Folder() / "notes.xlsx", false);
  const int fans = FanCount();
  const int before = platform::qt::WorkProgress::DialogsShown();
  // Each look at the clock finds another 0.4 s gone; the user cancels once the dialog shows.
  long long now = 0;
  int sheetsDoneAtCancel = -1;
  platform::qt::WorkProgress::SetClock([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QProgressDialog*>(top);
      if (dialog && dialog->isVisible() && !dialog->wasCanceled()) {
        sheetsDoneAtCancel = dialog->value();
        dialog->cancel();
      }
    }
    return now += 400;
  });
  Import(Folder() / "notes.xlsx");
  platform::qt::WorkProgress::SetClock({});
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_EQ(platform::qt::WorkProgress::DialogsShown(), before + 1);
  EXPECT_EQ(sheetsDoneAtCancel, 0);  // within the first sheet
  EXPECT_EQ(fanDBF->FindFan("QX", 44), nullptr);
  EXPECT_EQ(FanCount(), fans);
  EXPECT_FALSE(fanDBF->IsAltered);

  // Not cancelled, the same workbook imports.
  Import(Folder() / "notes.xlsx");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_NE(fanDBF->FindFan("QX", 44), nullptr);
}

TEST_F(Exchange, AFileThatIsNoXlsxWorkbookGetsAClearMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
       "is an old binary .xls workbook, which this program can not read."},
      {"NUM;TYPE\n1;QX\n", "is not an .xlsx workbook."}};
  const fs::path book = Folder() / "old.xlsx";
  for (const auto& [bytes, message] : cases) {
    std::ofstream(book, std::ios::binary) << bytes;
    messages.Clear();
    Import(book);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(message), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(FanCount(), 4);
  }
  // A name that does not exist is asked for again.
  messages.Clear();
  answers = {(Folder() / "missing").string()};
  Run([&] { view->ImportButtonClick(); });
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"File does not exist!"});

  // What is there and is no file is named for what it is, and asked for again.
  const fs::path folder = Folder() / "folder.xlsx";
  const fs::path pipe = Folder() / "pipe.xlsx";
  fs::create_directory(folder);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  messages.Clear();
  answers = {folder.string(), pipe.string()};
  Run([&] { view->ImportButtonClick(); });
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{
                "'" + folder.string() + "' is a folder. Move or rename that folder, then try again.",
                "'" + pipe.string() + "' is not a regular file. Move or rename it, then try again."}));
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[1].caption, "File Error");
  EXPECT_EQ(FanCount(), 4);
}

// The editor's import as a user whom permissions bind (the super-user, whom they do not, runs
// it as one): a suite of its own, which the run as an ordinary user runs again.
class ExchangeImportReach : public Exchange {};

// A name where something is is never said not to exist: a link to nothing (also one that leads
// through a file) is named with where it leads and asked for again; a loop of links and a file
// behind a folder the user may not enter are named for what keeps them. No fan is added.
TEST_F(ExchangeImportReach, ANameThereButOutOfReachIsNamedForItsCause) {
  fs::permissions(Folder(), fs::perms(0755));
  HandToBoundUser(Folder());
  const fs::path closed = Folder() / "closed";
  fs::create_directory(closed);
  std::ofstream(closed / "fan.xlsx") << "NUM;TYPE\n1;QX\n";
  HandToBoundUser(closed);
  fs::create_symlink("nowhere.xlsx", Folder() / "gone.xlsx");
  fs::create_symlink("loop.xlsx", Folder() / "loop.xlsx");
  // A link that leads through a file leads to nothing too.
  std::ofstream(Folder() / "plain.xlsx") << "NUM;TYPE\n1;QX\n";
  fs::create_symlink("plain.xlsx/fan.xlsx", Folder() / "through.xlsx");
  const struct {
    fs::path name;
    std::string said;  // after the quoted name
  } cases[] = {
      {Folder() / "gone.xlsx",
       "is a symbolic link to 'nowhere.xlsx', where nothing is. Remove the link, or put a "
       "workbook where it leads, then try again."},
      {Folder() / "through.xlsx",
       "is a symbolic link to 'plain.xlsx/fan.xlsx', where nothing is. Remove the link, or put "
       "a workbook where it leads, then try again."},
      {Folder() / "loop.xlsx",
       "can not be read (Too many levels of symbolic links): its links lead round in a loop. "
       "Remove or change one of them, then try again."},
      {closed / "fan.xlsx", "lies in the folder '" + closed.string() +
                                "', which you may not enter. Allow yourself to enter it, then "
                                "try again."},
  };
  fs::permissions(closed, fs::perms::none);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.string());
    messages.Clear();
    {
      const AsBoundUserHere bound;
      answers = {c.name.string()};
      Run([&] { view->ImportButtonClick(); });
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"'" + c.name.string() + "' " + c.said});
    EXPECT_EQ(FanCount(), 4);
  }
  fs::permissions(closed, fs::perms::owner_all);
}

// A workbook that is there but can not be read is named for what keeps it, as the open of a
// database names it, before the exchange database is touched. Read by a user whom permissions
// bind, from a folder of the test's own.
TEST(ExchangeWorkbookRead, AWorkbookThatCanNotBeReadIsNamedForWhatKeepsIt) {
  std::string made = (fs::temp_directory_path() / "drovan-book-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path dir = made;
  fs::permissions(dir, fs::perms(0755));
  const auto book = [&](const std::string& folder) {
    fs::create_directory(dir / folder);
    const fs::path file = dir / folder / "fan.xlsx";
    std::ofstream(file, std::ios::binary) << "NUM;TYPE\n1;QX\n";
    HandToBoundUser(file);
    HandToBoundUser(dir / folder);
    return file;
  };
  const fs::path unreadable = book("mode000");
  fs::permissions(unreadable, fs::perms::none);
  const fs::path closed = book("closed");
  fs::permissions(closed.parent_path(), fs::perms::none);
  const struct {
    fs::path file;
    std::string said;
  } cases[] = {
      {unreadable, "is not readable. Allow yourself to read it, then try again."},
      {closed, "lies in the folder '" + closed.parent_path().string() +
                   "', which you may not enter. Allow yourself to enter it, then try again."},
  };
  for (const auto& c : cases) {
    const std::string said = SaidByChild(true, [&]() -> std::string {
      try {
        inhouse::ExchangeConverter().Read(c.file, dir / "none.mdb");
      } catch (const std::exception& e) {
        return e.what();
      }
      return "read";
    });
    EXPECT_EQ(said, "'" + c.file.string() + "' " + c.said);
  }
  fs::permissions(closed.parent_path(), fs::perms::owner_all);
  fs::remove_all(dir);
}

namespace {

// What the exchange database's look at its data folder says, seen by a user whom permissions
// bind (or by this one): the database's name, or why it can not be used.
std::string ExchangeDatabaseSays(const FanDBF& db, bool bound) {
  return SaidByChild(bound, [&]() -> std::string {
    try {
      return inhouse::ExchangeDatabase(db).string();
    } catch (const std::exception& e) {
      return e.what();
    }
  });
}

}  // namespace

// The exchange database made in a data folder the user may not write: the folder is named with
// what to do, as a save there names it, and nothing is made.
TEST(ExchangeDatabaseFile, ADataFolderTheUserMayNotWriteIsNamed) {
  std::string made = (fs::temp_directory_path() / "drovan-data-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path dir = made;
  fs::permissions(dir, fs::perms(0755));
  const FanDBF db(dir);
  HandToBoundUser(dir);
  fs::permissions(dir, fs::perms(0555));
  const std::string said = ExchangeDatabaseSays(db, true);
  const fs::path file = dir / exchange::kDatabaseName;
  EXPECT_EQ(said, "Can not create '" + file.string() + "': its folder '" + dir.string() +
                      "' does not let you make files (Permission denied). Allow yourself to "
                      "make files in it, then try again.");
  EXPECT_FALSE(fs::exists(file));

  // Once there, as after every start: every use writes it, which makes a journal beside it.
  fs::permissions(dir, fs::perms(0755));
  exchange::CreateExchangeDatabase(file);
  HandToBoundUser(file);
  fs::permissions(dir, fs::perms(0555));
  const std::string there = ExchangeDatabaseSays(db, true);
  EXPECT_EQ(there, "Can not write '" + file.string() +
                       "': a write makes a journal file beside it, and its folder '" +
                       dir.string() +
                       "' does not let you make files (Permission denied). Allow yourself to "
                       "make files in it, then try again.");
  fs::permissions(dir, fs::perms::owner_all);
  fs::remove_all(dir);
}

// The exchange database of a data folder that went: the folder is said not to exist.
TEST(ExchangeDatabaseFile, ADataFolderThatIsNotThereIsNamed) {
  std::string made = (fs::temp_directory_path() / "drovan-data-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path gone = made;
  const FanDBF db(gone);
  fs::remove_all(gone);
  EXPECT_EQ(ExchangeDatabaseSays(db, false),
            "Can not create '" + (gone / exchange::kDatabaseName).string() + "': its folder '" +
                gone.string() + "' does not exist.");
  EXPECT_FALSE(fs::exists(gone));
}

// A read-only exchange database in a data folder the user may write: named with what to do, as
// a save of a read-only file names it, before a write meets it; the file is left as it was. Seen
// by a user whom permissions bind and by this one (the super-user writes what no one may).
TEST(ExchangeDatabaseFile, AReadOnlyExchangeDatabaseIsNamed) {
  std::string made = (fs::temp_directory_path() / "drovan-data-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path dir = made;
  fs::permissions(dir, fs::perms(0755));
  const FanDBF db(dir);
  const fs::path file = dir / exchange::kDatabaseName;
  exchange::CreateExchangeDatabase(file);
  HandToBoundUser(dir);
  HandToBoundUser(file);
  fs::permissions(file, fs::perms(0444));
  const std::uintmax_t size = fs::file_size(file);
  for (const bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "bound" : "this user");
    const std::string said = ExchangeDatabaseSays(db, bound);
    EXPECT_EQ(said, "'" + file.string() + "' is read-only. Allow yourself to write it, then try "
                                          "again.");
  }
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
  fs::remove_all(dir);
}

// An exchange database left empty or cut short (a start that could not finish) is named for
// what it is at Export and Import, with how to have the sample back; nothing is written.
TEST_F(Exchange, AnExchangeDatabaseLeftEmptyOrCutShortIsNamedForWhatItIs) {
  Select("J", 0);
  Export(Folder() / "first");
  ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  const std::string sampleBack =
      " Move it out of the data folder, then start the program again: the shipped sample is "
      "copied in.";
  std::ifstream in(Database(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uintmax_t whole = bytes.size();
  const struct {
    std::uintmax_t size;
    std::string said;
  } cases[] = {{0, "is empty."},
               {whole - 1, "is cut short: it ends before the pages its header counts."}};
  for (const auto& c : cases) {
    std::ofstream(Database(), std::ios::binary | std::ios::trunc) << bytes.substr(0, c.size);
    const std::string said = "The exchange database '" + Database().string() + "' " + c.said +
                             sampleBack;
    messages.Clear();
    Export(Folder() / "second");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{said});
    EXPECT_FALSE(fs::exists(Folder() / "second.xlsx"));
    messages.Clear();
    answers = {(Folder() / "first.xlsx").string()};
    Run([&] { view->ImportButtonClick(); });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{said});
    EXPECT_EQ(fs::file_size(Database()), c.size);
  }
}

namespace {

// The record's bytes with the fields that no exchange carries cleared: the reserved double that
// loading sets and the list link.
std::string Carried(FanRecord rec) {
  rec.Reserved406 = 0.0;
  rec.Link = 0;
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// The first field where two records differ, by its offset, for a readable failure.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

// The sample database in a folder of its own, its editor, and an empty database to import into.
class SampleExchange : public ::testing::Test {
 protected:
  SampleExchange() : saved_(fanDBF) {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    if (!sample) return;
    fs::copy_file(fs::path(sample) / "fandbf.dat", source_.Folder() / "fandbf.dat",
                  fs::copy_options::overwrite_existing);
    from = std::make_unique<FanDBF>(source_.Folder());
    to = std::make_unique<FanDBF>(target_.Folder());
    fanDBF = from.get();
    view = std::make_unique<TFormDataBaseView>();
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(answer);
    };
    hooks.openFileDialog = hooks.saveFileDialog;
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
  }
  ~SampleExchange() override {
    hooks_.reset();
    view.reset();
    fanDBF = saved_;
  }

  // The record exported from the editor of one database and imported into the other comes
  // back bit for bit, its type's derate table with it.
  void RoundTrip(const FanRecord& original) {
    const std::string type = FixedText(original.TypeName);
    SCOPED_TRACE(type + "-" + std::to_string(original.Size));
    fanDBF = from.get();
    view->FillFanNames(&original);
    const DerateTable* stored = from->GetDerateTable(type.c_str());
    ASSERT_NE(stored, nullptr);
    const DerateTable table = *stored;
    answer = QString::fromStdString(
        (source_.Folder() / (type + "-" + std::to_string(original.Size))).string());
    platform::qt::RunHandler([&] { view->ExportButtonClick(); });
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    fanDBF = to.get();
    answer += QStringLiteral(".xlsx");
    platform::qt::RunHandler([&] { view->ImportButtonClick(); });
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    const FanRecord* back = to->FindFan(type.c_str(), original.Size);
    ASSERT_NE(back, nullptr);
    // Every field to the last bit, the wide-open volume drawn from the %WOV included.
    const std::string sent = Carried(original);
    const std::string received = Carried(*back);
    EXPECT_EQ(sent, received) << "first difference at byte " << FirstDifference(sent, received);
    const DerateTable* backTable = to->GetDerateTable(type.c_str());
    ASSERT_NE(backTable, nullptr);
    EXPECT_EQ(FixedText(table.Family), FixedText(backTable->Family));
    for (int m = 0; m < DerateTable::kMetals && table.Factor[m][0] > 0; ++m) {
      EXPECT_EQ(FixedText(table.Metal[m]), FixedText(backTable->Metal[m]));
      EXPECT_EQ(std::memcmp(table.Factor[m], backTable->Factor[m], sizeof table.Factor[m]), 0)
          << "metal " << m;
    }
  }

  platform::MessageRecorder messages;
  searchtest::TempDb source_{{}, {}};
  searchtest::TempDb target_{{}, {}};
  std::unique_ptr<FanDBF> from;
  std::unique_ptr<FanDBF> to;
  std::unique_ptr<TFormDataBaseView> view;
  QString answer;

 private:
  FanDBF* saved_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

}  // namespace

namespace {

// Every record goes through one of the shards, so that they run side by side.
constexpr int kExchangeShards = 4;
class SampleExchangeShard : public SampleExchange, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(SampleExchangeShard, EverySampleRecordComesBackFromItsWorkbookBitForBit) {
  ASSERT_TRUE(from) << "DROVAN_SAMPLE_DIR names no sample data";
  std::vector<FanRecord> records;
  for (FanRecord* r = from->GetFan(nullptr, 0); r; r = from->NextFan()) records.push_back(*r);
  ASSERT_GT(records.size(), 3u * kExchangeShards);
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < records.size();
       i += kExchangeShards) {
    RoundTrip(records[i]);
    if (HasFatalFailure()) return;
  }
  // For a person: the last imported fan in the editor of the other database, and its workbook.
  const QString folder = QString::fromLocal8Bit(qgetenv("DROVAN_SCREENSHOTS"));
  if (folder.isEmpty() || GetParam() != 0) return;
  QDir().mkpath(folder);
  fs::copy_file(answer.toStdString(), QDir(folder).filePath("exchange.xlsx").toStdString(),
                fs::copy_options::overwrite_existing);
  view->show();
  const char* names[] = {"exchange-import-points.png", "exchange-import-derate.png"};
  for (int i = 0; i < 2; ++i) {
    view->PageControl->setCurrentIndex(i == 0 ? 0 : 4);
    QApplication::processEvents();
    EXPECT_TRUE(view->grab().save(QDir(folder).filePath(names[i])));
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleExchangeShard, testing::Range(0, kExchangeShards));

// Sizes at the edges of 15 and 16 bits, on the first and the last fan of the sample data.
TEST_F(SampleExchange, SizesAtTheEdgesOfSixteenBitsComeBackBitForBit) {
  ASSERT_TRUE(from) << "DROVAN_SAMPLE_DIR names no sample data";
  std::vector<FanRecord> samples = {*from->GetFan(nullptr, 0)};
  FanRecord last = samples[0];
  for (FanRecord* r = from->GetFan(nullptr, 0); r; r = from->NextFan()) last = *r;
  samples.push_back(last);
  for (const FanRecord& sample : samples) {
    for (const int size : {32767, 32768, 65534, 65535}) {
      FanRecord r = sample;
      r.Size = static_cast<uint16_t>(size);
      from->AddFan(r, false);
      const FanRecord* added = from->FindFan(FixedText(r.TypeName).c_str(), size);
      ASSERT_NE(added, nullptr);
      RoundTrip(*added);
      if (HasFatalFailure()) return;
    }
  }
}
