// A stored line holds one duty with the solution searched for it: a search without results
// leaves nothing to add, a figure too large for its unit is refused and never saved, the
// commands of the Conditions page work on a copy of a line brought onto the page, and Add
// stores the duty searched, not what the page shows since.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "SearchedLine.h"
#include "StoredFanFixture.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/SelCriteria.h"
#include "mainwindow/SelectDriverRPMForm.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/UnitFactorTables.h"
#include "output/GraphSelectedOutput.h"
#include "platform/core/Convert.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

// The stored lines and the customer fields of the schedule, byte for byte.
std::string StoredLines() {
  // EntryCount also counts the working entry, which stands behind the stored lines. A new project
  // has a count of 1 and so no stored line; with two fans added it is 3.
  const int stored = schedule->EntryCount - 1;
  // The length is passed explicitly, so zero bytes inside the entries are compared too. With no
  // stored line this part is empty and just the two customer fields remain.
  return std::string(reinterpret_cast<const char*>(schedule->Entries),
                     sizeof(ScheduleEntry) * static_cast<std::size_t>(stored)) +
         FixedText(schedule->Customer) + "|" + FixedText(schedule->JobLocation);
}

// A file that can't be opened reads as an empty string, so two missing files compare equal.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An ASSERT inside one of these helpers leaves that helper and not the test that called it. A test
// that must not go on after a failed helper has to ask HasFatalFailure itself.
class StoredLine : public StoredFanProgram {
 protected:
  void AddFans(int n) {
    for (int fan = 0; fan < n && !HasFatalFailure(); ++fan) AddTypeJ(fan);
  }
  void SaveAs(const std::string& name) {
    // The list is replaced, not extended, so an answer left from an earlier dialog can't be taken
    // for this name. The name goes in without an extension; the file on disk gets ".MDB".
    answers_ = {(w->ScheduleFolder / name).string()};
    w->Save1Click();
    // A refused save leaves the mark at 1, so 0 here shows that the project was written.
    ASSERT_EQ(schedule->IsModified, 0);
  }

  // Two fans saved, the first brought onto the page by View Previous Fan.
  void TwoSavedFansWithTheFirstOnThePage(const std::string& name) {
    w->New1Click();
    AddFans(2);
    SaveAs(name);
    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonPreviousFanClick();
    ASSERT_EQ(schedule->CurrentEntry, 0);
  }

  // Add as the user reaches it: on the Selections page.
  void Add(Answer overwrite) {
    // The answer is scripted before the click because the question comes up while the click is
    // still running. A click() on a disabled button does nothing in Qt, so this also needs Add to
    // be enabled, unlike a direct call of AddFanButtonClick.
    w->TabControl->setCurrentIndex(PageSelections);
    messages.Script({overwrite});
    w->AddFanButton->click();
  }

  // Metric units with the flow in m³/s and the pressures in kPa: small factors.
  static void MetricWithSmallFactors() {
    // The two unit buttons are set after Metric, so that the choice of m³/s and kPa is the last
    // one made.
    FormUnits->show();
    FormUnits->ButtonMetricClick();
    FormUnits->RadioButtonmsec->setChecked(true);
    FormUnits->RadioButtonkPa->setChecked(true);
    FormUnits->close();
  }
};

TEST_F(StoredLine, AfterASearchWithoutResultsAddRefusesAndNoLineChanges) {
  struct Case {
    const char* how;
    bool lineClicked;  // a stored line clicked before the search, else the working row
  } cases[] = {{"working row", false}, {"stored line clicked", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    w->New1Click();
    AddFans(1);
    // This search succeeds on purpose: it fills the grid and the solution list, so the failing
    // search below has old results to clear away.
    SelectTypeJ(1);
    if (c.lineClicked) {
      w->TabControl->setCurrentIndex(PageSchedule);
      w->StringGridScheduleList->SetRow(1);
      ASSERT_GT(findSolution->SolutionCount, 0);
    }
    // Type J cannot give 999 in wg.
    w->TabControl->setCurrentIndex(PageConditions);
    w->EditSP->setText(QStringLiteral("999"));
    messages.Clear();
    w->ButtonMakeASelectionClick();
    ASSERT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Operating Conditions do not meet the specifications for the selected fan type."});
    // One header row and one blank body row: the grid keeps a body row even when there is nothing
    // to list.
    EXPECT_EQ(w->StringGridSolution->RowCount(), 2);
    QString row;
    for (int col = 0; col < 15; ++col) row += w->StringGridSolution->Cell(col, 1);
    EXPECT_EQ(row.toStdString(), "") << "the grid keeps a row of the earlier search";

    // The snapshot is taken after the search, so a difference found below can come from Add alone.
    const std::string before = StoredLines();
    const int count = schedule->EntryCount;
    messages.Clear();
    // Yes is scripted so that the refusal can't be mistaken for a user who declined to overwrite.
    Add(Answer::Yes);
    EXPECT_EQ(messages.Texts().back(), "There is no selected fan to add.  Please Make a Selection first.");
    EXPECT_EQ(messages.Messages().back().caption, "Add Fan Error");
    EXPECT_EQ(schedule->EntryCount, count);
    EXPECT_TRUE(StoredLines() == before);
  }
  schedule->IsModified = 0;
}

TEST_F(StoredLine, FiguresTooLargeForTheirUnitAreRefusedAndNeverSaved) {
  SelectTypeJ(0);
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  SaveAs("finite");
  MetricWithSmallFactors();
  w->TabControl->setCurrentIndex(PageConditions);
  // The value 1e308 is itself a finite double, but divided by a factor below 1 it passes the
  // largest one, about 1.8e308. From kPa to in wg, 1e308 / 0.249082 is about 4e308, which becomes
  // infinity. With factors above 1 the flow and pressure rows would not overflow.
  struct Case {
    QLineEdit* field;
    const char* message;
  } cases[] = {
      {w->EditCFM, "Please Enter a Positive Value for the Flow Rate"},
      {w->EditSP, "Please Enter a Positive Value for the Static Pressure"},
      {w->EditASP, "Please Enter a Positive Value for the Static Pressure Additional"},
      // In kPa: from the suction of the whole barometer, 29.921 / 0.0735 x 0.249082, to 1000 in wg.
      {w->EditInlet, "Inlet Static is out of valid range (-101.398 to 249.082)"},
      {w->EditSpecGrav, "Specific Gravity is out of valid range (0 to 1000)"},
      {w->EditRPM, "Please Enter Driver RPM"},
  };
  const std::string stored = StoredLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The good text goes back at the end of each round, so the next case meets one bad field and
    // its single message.
    const QString good = c.field->text();
    const QString density = w->EditDensity->text();
    // Text set from code does not count as leaving the field, so it is the button that first has
    // to deal with the figure.
    c.field->setText(QStringLiteral("1e308"));
    messages.Clear();
    w->ButtonMakeASelection->click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(w->EditDensity->text(), density);
    // The refusal has to come before the figure reaches the air state of the current entry, not
    // just before the search.
    EXPECT_TRUE(std::isfinite(schedule->Current().AirState.DENSITY));
    EXPECT_TRUE(StoredLines() == stored);
    c.field->setText(good);
  }

  // Unchecked, the driver speed is refused as typed, not as its 309 digits.
  w->EditRPM->setText(QStringLiteral("1e308"));
  // Both buttons read the speed as an integer and name the text as typed, whereas Make Selection
  // answers the same text with its own message.
  for (QPushButton* button : {w->ButtonGenerateRPMCurve, w->ButtonDriverRPM}) {
    SCOPED_TRACE(button->text().toStdString());
    messages.Clear();
    button->click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"'1e308' is not a valid integer value"});
  }
  // A valid speed is put back so that the saves below have nothing but SP to object to.
  w->EditRPM->setText(QStringLiteral("1750"));

  // A number that is not finite is never written: the file stays as it was.
  const fs::path saved = w->ScheduleFolder / "finite.MDB";
  const std::string file = FileBytes(saved);
  // Both values are needed: NaN fails every ordered comparison while infinity passes a lower
  // limit, so a plain range check could catch one and miss the other.
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    // The figure is written straight into the entry, past the checks of the page, so that saving
    // is the step that has to stop it.
    schedule->Entries[0].SP = bad;
    schedule->IsModified = 1;
    messages.Clear();
    w->Save1Click();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("column \"SP\" of RECORD 0 is not a finite number"),
              std::string::npos)
        << messages.Texts()[0];
    EXPECT_EQ(FileBytes(saved), file);
    // After the refused save the project still counts as changed.
    EXPECT_EQ(schedule->IsModified, 1);
    // Save As to a new name must not leave even a partly written file behind.
    answers_ = {(w->ScheduleFolder / "other").string()};
    messages.Clear();
    w->SaveAs1Click();
    EXPECT_FALSE(fs::exists(w->ScheduleFolder / "other.MDB"));
  }
  schedule->IsModified = 0;
}

// A project whose line holds an inlet static beyond what the page takes (written before the
// page refused it) opens as it is; brought onto the page, the line is refused by name when it is
// selected again, whatever density the page shows, and nothing of the project changes.
TEST_F(StoredLine, AnOpenedLineWithAnInletStaticBeyondItsRangeIsRefusedAndKept) {
  w->New1Click();
  AddFans(2);
  // This value is finite, so saving accepts it, unlike the infinity and NaN of the test above. It
  // is set after AddFans because the page itself would refuse it.
  schedule->Entries[0].AirState.INLETSP = 1e308;
  SaveAs("beyond");
  // The project is emptied first, so the lines checked below can come from nowhere but the opened
  // file.
  w->New1Click();
  answers_ = {(w->ScheduleFolder / "beyond.MDB").string()};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 3);
  // The unary plus hands the macro a copy of the value instead of a reference into the entry, and
  // widens a small integer type to int. The other member comparisons do the same.
  ASSERT_EQ(+schedule->Entries[0].AirState.INLETSP, 1e308);
  const std::string stored = StoredLines();
  w->TabControl->setCurrentIndex(PageSchedule);
  w->StringGridScheduleList->SetRow(1);
  w->TabControl->setCurrentIndex(PageConditions);
  ASSERT_EQ(w->FieldFigure(w->EditInlet), 1e308);
  // With an ordinary density on the page, the refusal has to come from the inlet static itself and
  // not from a density it has spoiled.
  w->EditDensity->setText(QStringLiteral("0.075"));
  messages.Clear();
  w->ButtonMakeASelection->click();
  // These are the limits of the kPa case in in wg: 29.921 / 0.0735 is 407.088, and 407.088 x
  // 0.249082 gives the 101.398 shown there.
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Inlet Static is out of valid range (-407.088 to 1000)"});
  EXPECT_TRUE(StoredLines() == stored);
  schedule->IsModified = 0;
}

TEST_F(StoredLine, PageCommandsOnALineWorkOnACopyUntilAddStoresIt) {
  struct Case {
    const char* command;
    std::function<void()> script;  // the dialog's user; empty: the dialog is cancelled
    // A pointer to member lets the table name a button without an object; it is applied to w at
    // the click.
    QPushButton* TFormMainWindow::*button;
  } cases[] = {
      {"Generate Specific Fan RPM Curve", nullptr, &TFormMainWindow::ButtonGenerateRPMCurve},
      {"Driver RPM, OK at 50 Hz",
       [] {
         FormSelectDriverRPM->RadioButton50->setChecked(true);
         // Index 1 is the second speed of the list. DRIVEHZ at the end of the test shows whether
         // the 50 Hz choice arrived.
         FormSelectDriverRPM->ComboBoxRPM->setCurrentIndex(1);
         FormSelectDriverRPM->ButtonOKClick();
       },
       &TFormMainWindow::ButtonDriverRPM},
      {"Driver RPM, cancelled", nullptr, &TFormMainWindow::ButtonDriverRPM},
      {"Selection Criteria",
       [] {
         FormSelCriteria->CheckBoxRPM->setChecked(true);
         FormSelCriteria->EditRPM->setText(QStringLiteral("1500"));
         FormSelCriteria->ButtonOKClick();
       },
       &TFormMainWindow::ButtonAlterCriteria},
      {"Reset", nullptr, &TFormMainWindow::ButtonReset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The distance of c from the start of the table is its index, so the projects are named copy0
    // to copy4.
    TwoSavedFansWithTheFirstOnThePage(std::string("copy") + std::to_string(&c - cases));
    // The page now differs from the stored line by a fifth of the flow, so a command that wrote
    // the page back into the line would change its bytes.
    w->EditCFM->setText(QString::fromStdString(platform::FloatToStr(std::round(schedule->Entries[0].ACFM * 1.2))));
    const std::string before = StoredLines();
    {
      // The handler is in force until the end of this block, which has to enclose the click
      // because the dialogs open during it. Without a script the handler does nothing and the
      // dialog is cancelled.
      ScriptedDialogs dialogs([&](QDialog&) {
        if (c.script) c.script();
      });
      messages.Clear();
      (w->*c.button)->click();
    }
    EXPECT_TRUE(StoredLines() == before) << "a stored line changed";
    EXPECT_EQ(schedule->IsModified, 0);
    // The window pointer is null until the window has been made; if it is open, it is hidden
    // before the next command runs.
    if (FormGraphSelectedOutput) FormGraphSelectedOutput->hide();
  }

  // The line changes with Add and Yes, which marks the project.
  TwoSavedFansWithTheFirstOnThePage("copy-add");
  {
    // Index 1 must stay the "Driver RPM, OK at 50 Hz" row; moving rows in the table would run
    // another script here.
    ScriptedDialogs dialogs([&](QDialog&) { cases[1].script(); });
    w->ButtonDriverRPM->click();
  }
  // The search has to follow the driver change, because Add takes the duty from the search and
  // would otherwise miss the 50 Hz.
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);
  Add(Answer::Yes);
  EXPECT_EQ(+schedule->Entries[0].DRIVEHZ, 50);
  EXPECT_EQ(schedule->IsModified, 1);
  schedule->IsModified = 0;
}

TEST_F(StoredLine, AddAfterResetStoresTheLinesDutyWithItsOwnSolution) {
  struct Case {
    const char* how;
    bool direct;
    const char* width;
    const char* speed;
  } cases[] = {{"belt drive at 80 %", false, "80%", "1750"}, {"direct drive at 1180", true, "100%", "1180"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    w->New1Click();
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(0);
    // Drive, width and speed are set after the duty is entered, so that they replace whatever it
    // put there.
    w->ComboBoxDrive->setCurrentIndex(c.direct ? 1 : 0);
    w->EditFanWidth->setText(c.width);
    w->EditRPM->setText(c.speed);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    w->StringGridSolution->SetRow(1);
    w->AddFanButtonClick();
    // A second fan is searched and added so that the page and the last search belong to another
    // duty. What Add stores after Reset can then not be a leftover of the first search.
    SelectTypeJ(1);
    w->AddFanButtonClick();
    ASSERT_EQ(schedule->EntryCount, 3);
    SaveAs(c.direct ? "direct" : "belt");
    // This has to be a copy, as Add overwrites the entry; "stored" below is a reference that reads
    // the new contents.
    const ScheduleEntry line = schedule->Entries[0];

    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonPreviousFanClick();
    ASSERT_EQ(schedule->CurrentEntry, 0);
    // No Make Selection follows the Reset, so Add depends on the solution that belongs to the line
    // brought onto the page.
    w->ButtonReset->click();
    Add(Answer::Yes);
    ASSERT_EQ(schedule->EntryCount, 3);
    const ScheduleEntry& stored = schedule->Entries[0];
    // Figures of the duty and figures of the solution are both compared, since a right duty stored
    // with the wrong solution is the failure looked for.
    EXPECT_EQ(+stored.WIDTH, +line.WIDTH);
    EXPECT_EQ(+stored.RPM, +line.RPM);
    EXPECT_EQ(+stored.DRIVERRPM, +line.DRIVERRPM);
    EXPECT_EQ(+stored.ACFM, +line.ACFM);
    EXPECT_EQ(+stored.SIZE, +line.SIZE);
    EXPECT_EQ(FixedText(stored.SELECTIONSTRING), FixedText(line.SELECTIONSTRING));
    schedule->IsModified = 0;
  }
}

TEST_F(StoredLine, PasteStoresOnlyLinesSearchedForTheirOwnDuty) {
  w->New1Click();
  AddFans(1);
  ASSERT_EQ(schedule->EntryCount, 2);
  StringGrid* lines = w->StringGridScheduleList;
  // The stored line clicked, its flow changed and searched; the working row copied and pasted
  // at row 1 is that duty with the solution searched for it.
  w->TabControl->setCurrentIndex(PageSchedule);
  lines->SetRow(1);
  w->TabControl->setCurrentIndex(PageConditions);
  const double flow = std::round(schedule->Entries[0].ACFM * 1.15);
  w->EditCFM->setText(QString::fromStdString(platform::FloatToStr(flow)));
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);
  w->TabControl->setCurrentIndex(PageSchedule);
  // With one stored line, row 1 is that line and row 2 the working row.
  lines->SetRow(2);
  w->Copy1Click();
  lines->SetRow(1);
  messages.Clear();
  w->Paste1Click();
  ASSERT_EQ(schedule->EntryCount, 3) << (messages.Texts().empty() ? "" : messages.Texts().back());
  // Pasting at row 1 inserts above the old line, so the new one is entry 0 and the old one moves
  // to entry 1.
  const ScheduleEntry& pasted = schedule->Entries[0];
  EXPECT_EQ(+pasted.ACFM, flow);
  const auto searched = SearchedLineSolution(*schedule, 0);
  ASSERT_TRUE(searched) << "no search of the pasted duty lists size " << pasted.SIZE;
  // The stored speed is cut to a whole number, not rounded: 1234.9 would be stored as 1234.
  EXPECT_EQ(+pasted.RPM, static_cast<int>(std::trunc(searched->Speed)));
  EXPECT_NEAR(+pasted.BHP, searched->BrakeHP, 1e-9);

  // A working row that was never searched is refused, and so is a paste into a full project.
  struct Case {
    const char* how;
    int lines;  // stored lines before the paste
    int copiedRow;
    const char* message;
  } cases[] = {
      {"a new project's working row", 0, 1, "There is no selected fan to add.  Please Make a Selection first."},
      {"a stored line into 49", 49, 1, "Can not add a new Solution.  Project is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const ScheduleEntry line = schedule->Entries[0];
    schedule->IsModified = 0;
    w->New1Click();
    for (int i = 0; i < c.lines; ++i) schedule->Entries[i] = line;
    // The extra one is the working entry. 49 lines make 50 entries, the most a project holds, so
    // one more paste must be refused.
    schedule->EntryCount = static_cast<std::uint16_t>(c.lines + 1);
    // The entries were written without the grid knowing, so its rows have to be rebuilt before one
    // can be chosen.
    w->RefreshSchedule();
    lines->SetRow(c.copiedRow);
    w->Copy1Click();
    const std::string before = StoredLines();
    messages.Clear();
    w->Paste1Click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(schedule->EntryCount, c.lines + 1);
    EXPECT_TRUE(StoredLines() == before);
  }
  schedule->IsModified = 0;
}

// The tags of the stored lines, top to bottom.
std::vector<std::string> StoredTags() {
  std::vector<std::string> tags;
  // The bound leaves out the last entry, the working one; a count of 1 gives an empty list.
  for (int i = 0; i + 1 < schedule->EntryCount; ++i) tags.push_back(FixedText(schedule->Entries[i].TAG));
  return tags;
}

TEST_F(StoredLine, PasteNearTheLimitPutsBackEveryLineOrRefusesAndKeepsTheClipboard) {
  AddFans(1);
  ASSERT_EQ(schedule->EntryCount, 2);
  const ScheduleEntry line = schedule->Entries[0];
  StringGrid* grid = w->StringGridScheduleList;
  struct Case {
    const char* how;
    bool cut;               // Cut, else Copy
    int top, bottom;        // grid rows cut or copied
    int stored;             // Copy: the stored lines it runs on, the rest cut from 49 first
    bool pasteAtWorkingRow; // else at row 1
  } cases[] = {
      {"3 of 49 cut, pasted at the working row", true, 2, 4, 0, true},
      {"3 of 49 cut, pasted at row 1", true, 47, 49, 0, false},
      {"3 copied into 46, pasted at the working row", false, 1, 3, 46, true},
      {"3 copied into 46, pasted at row 1", false, 5, 7, 46, false},
      {"4 copied into 46", false, 1, 4, 46, true},
      {"3 copied into 47", false, 1, 3, 47, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    schedule->IsModified = 0;
    w->New1Click();
    const int lines = 49;
    for (int i = 0; i < lines; ++i) {
      schedule->Entries[i] = line;
      std::snprintf(schedule->Entries[i].TAG, sizeof line.TAG, "L%d", i + 1);
    }
    // The working entry gets its own tag, so it would show up among the stored tags if a paste or
    // cut moved the wrong entry.
    schedule->Entries[lines] = schedule->Entries[0];
    std::snprintf(schedule->Entries[lines].TAG, sizeof line.TAG, "W");
    schedule->EntryCount = static_cast<std::uint16_t>(lines + 1);
    w->TabControl->setCurrentIndex(PageSchedule);
    w->RefreshSchedule();
    // Room made first where the project starts full.
    if (!c.cut) {
      grid->SetRow(1);
      // Cutting from the top leaves the wanted number: for 46, rows 1 to 3 go and L4 to L49 stay.
      grid->SetSelection(1, 49 - c.stored);
      // The menu's popup handler runs before each command, as it would for a user, because
      // trigger() does nothing on a disabled action.
      w->PopupMenu1Popup();
      w->Cut1->trigger();
      ASSERT_EQ(schedule->EntryCount, c.stored + 1);
    }
    grid->SetRow(c.top);
    grid->SetSelection(c.top, c.bottom);
    std::vector<std::string> tags = StoredTags();
    // Grid row r is tag r - 1, as row 0 is the header. Rows 2 to 4 give tags 1 to 3, which are L2,
    // L3 and L4.
    const std::vector<std::string> taken(tags.begin() + (c.top - 1), tags.begin() + c.bottom);
    w->PopupMenu1Popup();
    (c.cut ? w->Cut1 : w->Copy1)->trigger();
    if (c.cut) tags.erase(tags.begin() + (c.top - 1), tags.begin() + c.bottom);
    ASSERT_EQ(StoredTags(), tags);
    const int count = schedule->EntryCount;
    // The count includes the working entry, so it is also that entry's grid row: 46 stored lines
    // give a count of 47, and the working row is 47.
    const int row = c.pasteAtWorkingRow ? count : 1;
    grid->SetRow(row);
    const int k = static_cast<int>(taken.size());
    // At the limit of 50 entries, 3 lines pasted into 46 make 47 + 3 = 50 and fit, while 4 into 46
    // or 3 into 47 make 51 and don't. A paste that doesn't fit must add none of its lines.
    const bool fits = count + k <= Schedule::kMaxEntries;
    // Lines go in above the chosen row. At the working row that is the end of the list: row 47
    // inserts at position 46, behind the last stored line.
    if (fits) tags.insert(tags.begin() + (row - 1), taken.begin(), taken.end());
    messages.Clear();
    w->PopupMenu1Popup();
    // Paste stays enabled even when the lines won't fit; the refusal comes as a message.
    ASSERT_TRUE(w->Paste1->isEnabled());
    w->Paste1->trigger();
    EXPECT_EQ(StoredTags(), tags);
    EXPECT_EQ(schedule->ClipboardCount, k) << "the clipboard stays whole";
    if (fits) {
      EXPECT_TRUE(messages.Texts().empty());
      // After a paste the selection covers exactly the new lines.
      const StringGrid::Range pasted = grid->Selection();
      EXPECT_EQ(pasted.top, row);
      EXPECT_EQ(pasted.bottom, row + k - 1);
    } else {
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Can not add a new Solution.  Project is full."});
      EXPECT_EQ(messages.Messages().back().caption, "Schedule Full");
    }
  }
  schedule->IsModified = 0;
}

TEST_F(StoredLine, AHotHumidDutyIsRefusedByMakeSelectionAndAdd) {
  // Water at 300 F has a saturation pressure of about 67 psi, so 80 % humidity gives about 54 psi
  // against an atmosphere of about 14.7. 150 C is nearly the same temperature, 302 F.
  struct Case {
    const char* how;
    bool metric;
    const char* temperature;
  } cases[] = {{"300 F", false, "300"}, {"150 C", true, "150"}};
  const std::vector<std::string> refused{"Vapor pressure can not be greater than Barometer."};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    schedule->IsModified = 0;
    w->New1Click();
    SwitchUnits(false);
    AddFans(1);
    SelectTypeJ(1);  // a search for Add to store
    SwitchUnits(c.metric);
    w->TabControl->setCurrentIndex(PageConditions);
    // The 80 entered below is a relative humidity in percent only while this button is checked.
    ASSERT_TRUE(w->RadioButtonRelHum->isChecked());
    w->EditTempF->setText(QString::fromLatin1(c.temperature));
    w->EditHumTemp->setText(QStringLiteral("80"));
    messages.Clear();
    // Leaving the field is called by hand, since setText does not do it. The refused temperature
    // stays on the page, so the two commands below meet it again.
    w->EditTempFExit();
    EXPECT_EQ(messages.Texts(), refused);
    const std::string before = StoredLines();
    messages.Clear();
    w->ButtonMakeASelection->click();
    EXPECT_EQ(messages.Texts(), refused) << "Make Selection";
    messages.Clear();
    // The search made before the air was changed could still be stored, so Add has to check the
    // page as well.
    Add(Answer::No);
    EXPECT_EQ(messages.Texts(), refused) << "Add";
    EXPECT_EQ(schedule->EntryCount, 2);
    EXPECT_TRUE(StoredLines() == before);
  }
  schedule->IsModified = 0;
}

TEST_F(StoredLine, AddStoresTheSolutionsOwnPowerNotTheGridsRoundedText) {
  for (bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "kW shown" : "BHP shown");
    schedule->IsModified = 0;
    w->New1Click();
    SwitchUnits(false);
    SelectTypeJ(0);
    // The switch comes between search and Add, so the grid shows the power in other units when Add
    // runs.
    SwitchUnits(metric);
    Add(Answer::No);
    ASSERT_EQ(schedule->EntryCount, 2);
    const auto searched = SearchedLineSolution(*schedule, 0);
    ASSERT_TRUE(searched);
    // The tolerance is far finer than text rounded for display, so a power read back from the grid
    // would fail here.
    EXPECT_NEAR(+schedule->Entries[0].BHP, searched->BrakeHP, 1e-9);
  }
  schedule->IsModified = 0;
}

TEST_F(StoredLine, EditsOfAViewedLineSurviveAUnitsSwitchConverted) {
  struct Case {
    const char* how;
    bool gridClick;  // a click on the Schedule grid, then the Conditions tab; else View Previous
  } cases[] = {{"View Previous Fan on the Conditions page", false},
               {"a click on the Schedule grid, then the Conditions tab", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TwoSavedFansWithTheFirstOnThePage(std::string("units-edits") + (c.gridClick ? "-grid" : ""));
    // The helper may have stopped halfway, and the lines below would then work on the wrong entry.
    if (HasFatalFailure()) return;
    if (c.gridClick) {
      w->TabControl->setCurrentIndex(PageSchedule);
      // Row 3 is the working row behind the two stored lines. Going there first makes the step to
      // row 1 a real move, as SetRow on the current row raises no click.
      w->StringGridScheduleList->SetRow(3);
      w->StringGridScheduleList->SetRow(1);
      w->TabControl->setCurrentIndex(PageConditions);
      ASSERT_EQ(schedule->CurrentEntry, 2) << "the page works on the working entry";
    }
    const std::string criteria = w->LabelSelection->text().toStdString();
    const double flow = std::round(schedule->Entries[0].ACFM * 1.2);
    // A tenth is added and the result rounded to two decimals: 2.5 in wg becomes 275 / 100 = 2.75.
    const double pressure = std::round(schedule->Entries[0].SP * 110.0) / 100.0;
    w->EditCFM->setText(QString::fromStdString(platform::FloatToStr(flow)));
    w->EditSP->setText(QString::fromStdString(platform::FloatToStr(pressure)));
    w->EditRPM->setText(QStringLiteral("1180"));
    const std::string before = StoredLines();
    MetricWithSmallFactors();
    // m³/s and kPa per ACFM and in wg.
    const double metricFlow = flow * 0.00047195;
    const double metricPressure = pressure * 0.249082;
    // The tolerance is relative because the field shows a limited number of digits: 10000 ACFM is
    // 4.7195 m³/s, give or take 0.000047.
    EXPECT_NEAR(platform::StrToFloat(w->EditCFM->text().toStdString()), metricFlow, metricFlow * 1e-5);
    EXPECT_NEAR(platform::StrToFloat(w->EditSP->text().toStdString()), metricPressure,
                metricPressure * 1e-5);
    EXPECT_EQ(w->EditRPM->text(), QStringLiteral("1180"));
    EXPECT_EQ(w->StringGridScheduleList->Row(), 1) << "the viewed line's row, metric";
    SwitchUnits(false);
    // Back in the first units the text must match exactly; converting rounded metric text back
    // could miss the last digits.
    EXPECT_EQ(w->EditCFM->text().toStdString(), platform::FloatToStr(flow));
    EXPECT_EQ(w->EditSP->text().toStdString(), platform::FloatToStr(pressure));
    EXPECT_EQ(w->EditRPM->text(), QStringLiteral("1180"));
    EXPECT_EQ(w->StringGridScheduleList->Row(), 1) << "the viewed line's row";
    EXPECT_EQ(w->LabelSelection->text().toStdString(), criteria);
    EXPECT_TRUE(StoredLines() == before);
    // Searched and added, the edits replace the viewed line after the question.
    w->ButtonMakeASelection->click();
    ASSERT_GT(findSolution->SolutionCount, 0);
    messages.Clear();
    Add(Answer::Yes);
    // Entry 0 is the one to be replaced even in the grid case, where the page works on entry 2.
    // The count stays at 3: two stored lines and the working entry.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Overwrite current fan in the schedule?"});
    ASSERT_EQ(schedule->EntryCount, 3);
    EXPECT_EQ(+schedule->Entries[0].ACFM, flow);
    EXPECT_EQ(+schedule->Entries[0].DRIVERRPM, 1180);
    schedule->IsModified = 0;
  }
}

}  // namespace
