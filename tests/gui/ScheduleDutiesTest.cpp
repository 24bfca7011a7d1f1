// A stored fan keeps one coherent duty on the sample data: the re-run of a line rates it at its
// own temperature, editing a line on the Conditions page leaves it alone until Add, a refused
// Add changes nothing (not even the page), texts that fit their edits are kept whole, and the
// caption follows the one save dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoredFanFixture.h"
#include "app/Startup.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

QString Num(double v) { return QString::fromStdString(platform::FloatToStr(v)); }

bool SameEntry(const ScheduleEntry& a, const ScheduleEntry& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ScheduleDuties : public StoredFanProgram {
 protected:
  void ChooseType(const char* listStart) {
    const int item = w->ComboBoxFanName->findText(listStart, Qt::MatchStartsWith);
    ASSERT_GE(item, 0) << listStart;
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
  }

  void EnterDuty(int fan) {
    EnterTypeJDuty(fan);
    w->EditFanTag->setText(QStringLiteral("F%1").arg(fan));
  }

  // Make Selection for fan `fan` from the Conditions page, ready for Add.
  void Select(int fan) {
    w->TabControl->setCurrentIndex(PageConditions);
    EnterDuty(fan);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0);
    w->StringGridSolution->SetRow(1);
  }

  void AddFans(int n) {
    for (int fan = 0; fan < n; ++fan) {
      Select(fan);
      w->AddFanButtonClick();
    }
  }

  // Saved once, the caption names a file and Make Selection lists every size again.
  void SaveAs(const std::string& name) {
    answers_ = {(w->ScheduleFolder / name).string()};
    w->Save1Click();
    ASSERT_EQ(schedule->IsModified, 0);
  }

  QString Title() const { return QGuiApplication::applicationDisplayName(); }

};

// The class the last search gave the size, 0 when it did not list it.
int ListedClass(int size) {
  for (int i = 0; i < findSolution->SolutionCount; ++i) {
    if (findSolution->Solutions[i].FanSize == size) return findSolution->Solutions[i].ConstructionClass;
  }
  return 0;
}

TEST_F(ScheduleDuties, ALinesRerunRatesItsClassAtItsOwnTemperature) {
  // Type H near its top speeds at 572 °F, where the derated wheel-speed limit decides the class.
  ChooseType("H    ");
  const FanRecord record = *fanDBF->GetFan("H", 8);
  const double speed = record.FanRPM[0] * 0.97;
  const FanData fan(record, false, true);
  const double acfm = std::round(0.6 * record.WOV * speed / record.BaseRPM);
  w->EditCFM->setText(Num(acfm));
  w->EditSP->setText(Num(std::round(fan.StaticPressure(acfm, speed, 0.0406, 100.0) * 100.0) / 100.0));
  const auto setTemperatures = [&](const char* t) {
    for (QLineEdit* field : {w->EditTempF, w->EditTemp, w->EditMaxDesignTemp}) field->setText(t);
    w->EditTempFExit();
  };
  setTemperatures("572");
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);

  // A listed size whose class at 70 °F differs from its class at 572 °F.
  std::map<int, int> hot;
  for (int i = 0; i < std::min(findSolution->SolutionCount, 5); ++i) {
    hot[findSolution->Solutions[i].FanSize] = findSolution->Solutions[i].ConstructionClass;
  }
  FindSolution cold;
  cold.Search(*fanDBF, *schedule, 70, nullptr);
  int row = 0;
  for (int i = 0; i < std::min(findSolution->SolutionCount, 5) && row == 0; ++i) {
    for (int j = 0; j < cold.SolutionCount; ++j) {
      if (cold.Solutions[j].FanSize == findSolution->Solutions[i].FanSize &&
          cold.Solutions[j].ConstructionClass != findSolution->Solutions[i].ConstructionClass) {
        row = i + 1;
      }
    }
  }
  ASSERT_GT(row, 0) << "no size changes class between 70 and 572 °F";
  const int size = findSolution->Solutions[row - 1].FanSize;
  const int hotClass = hot[size];
  w->StringGridSolution->SetRow(row);
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  ASSERT_EQ(+schedule->Entries[0].SIZE, size);

  const auto clickLine = [&] {
    w->TabControl->setCurrentIndex(PageSchedule);
    w->StringGridScheduleList->SetRow(2);
    w->StringGridScheduleList->SetRow(1);
  };
  // After a selection at 70 °F.
  w->TabControl->setCurrentIndex(PageConditions);
  setTemperatures("70");
  w->ButtonMakeASelectionClick();
  clickLine();
  EXPECT_EQ(ListedClass(size), hotClass) << "after a 70 °F selection";

  // After a selection at 572 °F and a switch to metric units.
  w->TabControl->setCurrentIndex(PageConditions);
  setTemperatures("572");
  w->ButtonMakeASelectionClick();
  SwitchUnits(true);
  clickLine();
  EXPECT_EQ(ListedClass(size), hotClass) << "after a switch to metric units";
  SwitchUnits(false);

  // Opened in a new run of the program.
  SaveAs("hot");
  app::ShutdownApplication();
  app::StartApplication(std::getenv("DROVAN_SAMPLE_DIR"));
  w = FormMainWindow;
  w->show();
  answers_ = {(w->ScheduleFolder / "hot.MDB").string()};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 2);
  EXPECT_EQ(ListedClass(size), hotClass) << "after Open";
}

// The WR² the motor turns, by the fan laws: the wheel's WR² of the class the fan's speed falls
// in, times 1.1, moved to the motor shaft by the square of the speed ratio. The derate factor
// is the table's 400 °F row, the one that covers 301 to 400 °F.
double MotorWR2ByFanLaws(const FanRecord& r, const DerateTable& t, double fanSpeed,
                         double motorSpeed) {
  const double k = t.Factor[0][4];
  int c = -1;
  for (int i = 0; i < 5 && c < 0; ++i) {
    if (fanSpeed <= r.FanRPM[i] && fanSpeed <= r.WheelRPM[i] * k) c = i;
  }
  for (int i = 4; i >= 0 && c < 0; --i) {
    if (fanSpeed <= r.FanRPM[i]) c = i;
  }
  EXPECT_GE(c, 0) << "faster than every class";
  if (c < 0) return 0.0;
  const double ratio = fanSpeed / motorSpeed;
  return ratio * ratio * 1.1 * r.WR2[c];
}

TEST_F(ScheduleDuties, AStoredLinesMotorWR2IsTheOneOfItsSearchInEveryUnitSystem) {
  // A belt-driven type K at 20,000 ACFM and 8 in wg, 300 °F at 2,000 ft, designed for 350 °F,
  // on a 1750 rpm motor: the fan turns faster than its motor.
  ChooseType("K    ");
  ASSERT_EQ(w->ComboBoxDrive->currentIndex(), 0);
  w->EditCFM->setText("20000");
  w->EditSP->setText("8");
  w->EditTempF->setText("300");
  w->EditTempFExit();
  w->EditTemp->setText("70");
  w->EditMaxDesignTemp->setText("350");
  w->EditBarAlt->setText("2000");
  w->EditBarAltExit();
  w->EditRPM->setText("1750");
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0) << messages.Texts().back();
  w->StringGridSolution->SetRow(1);
  const SolutionRecord chosen = findSolution->Solutions[0];
  const FanRecord record = *fanDBF->FindFan("K", chosen.FanSize);
  const DerateTable table = *fanDBF->GetDerateTable("K");
  const double wr2 = MotorWR2ByFanLaws(record, table, chosen.Speed, 1750.0);
  ASSERT_GT(+chosen.Speed, 1750.0);

  // The figure on the Proposal page: whole lb-ft² truncated in English units, whole kg-m²
  // (0.0421 per lb-ft²) rounded in metric units.
  const auto expectShown = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(+findSolution->Solutions[findSolution->SelectedIndex].FanSize, +chosen.FanSize);
    for (bool metric : {false, true}) {
      SwitchUnits(metric);
      w->TabControl->setCurrentIndex(PageProposal);
      QApplication::processEvents();
      platform::qt::RecordingCanvas page;
      w->PaintBoxProposalPaint(page);
      // The value is the text right of the label on its line.
      using Op = platform::qt::RecordingCanvas::Op;
      const auto label = std::find_if(page.ops.begin(), page.ops.end(), [](const Op& op) {
        return op.text.startsWith(QStringLiteral("Required Motor WR"));
      });
      ASSERT_TRUE(label != page.ops.end());
      QString shown;
      for (const Op& op : page.ops) {
        if (!op.text.isEmpty() && op.points[0].y() == label->points[0].y() &&
            op.points[0].x() > label->points[0].x()) {
          shown = op.text;
        }
      }
      const double figure = metric ? std::round(wr2 * 0.0421) : std::trunc(wr2);
      EXPECT_EQ(shown, QString::number(static_cast<long long>(figure))) << metric;
    }
    SwitchUnits(false);
  };
  expectShown("after Make Selection");

  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  w->TabControl->setCurrentIndex(PageSchedule);
  w->StringGridScheduleList->SetRow(1);
  expectShown("after Add and a click on the stored line");

  SaveAs("wr2");
  w->New1Click();
  answers_ = {(w->ScheduleFolder / "wr2.MDB").string()};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 2);
  expectShown("after Save and Open");
}

TEST_F(ScheduleDuties, EditingAStoredLineKeepsItUntilAddStoresTheNewDutyWithItsSolution) {
  AddFans(2);
  SaveAs("edit");
  // View Previous Fan from the working row brings the first line onto the page.
  w->TabControl->setCurrentIndex(PageConditions);
  w->ButtonPreviousFanClick();
  ASSERT_EQ(schedule->CurrentEntry, 0);
  const ScheduleEntry before = schedule->Entries[0];
  const double flow = std::round(before.ACFM * 1.5);
  w->EditCFM->setText(Num(flow));
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 0);
  EXPECT_TRUE(SameEntry(schedule->Entries[0], before)) << "Make Selection changed the stored line";

  w->StringGridSolution->SetRow(1);
  const SolutionRecord chosen = findSolution->Solutions[0];
  messages.Script({Answer::Yes});
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 3);
  const ScheduleEntry& line = schedule->Entries[0];
  EXPECT_EQ(+line.ACFM, flow);
  EXPECT_EQ(+line.SIZE, +chosen.FanSize);
  EXPECT_NEAR(+line.BHP, +chosen.BrakeHP, 0.01 * chosen.BrakeHP);
  EXPECT_EQ(+line.RPM, static_cast<int>(chosen.Speed));
  EXPECT_EQ(FixedText(line.TAG), "F0");
}

TEST_F(ScheduleDuties, AnsweringNoKeepsTheLineAndAddsThePagesDutyAsANewLine) {
  struct Case {
    const char* how;
    bool viewButton;  // the line comes onto the page by View Previous Fan, else by a click
  } cases[] = {{"view button and Make Selection", true}, {"click on the line", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    w->New1Click();
    AddFans(2);
    SaveAs(std::string("no-") + (c.viewButton ? "view" : "click"));
    if (c.viewButton) {
      w->TabControl->setCurrentIndex(PageConditions);
      w->ButtonPreviousFanClick();
      w->ButtonMakeASelectionClick();
    } else {
      w->TabControl->setCurrentIndex(PageSchedule);
      w->StringGridScheduleList->SetRow(1);
    }
    ASSERT_EQ(schedule->CurrentEntry, c.viewButton ? schedule->EntryCount - 1 : 0);
    const ScheduleEntry first = schedule->Entries[0];
    const ScheduleEntry second = schedule->Entries[1];
    // Another size than the line's where one is listed.
    int row = 1;
    while (row < std::min(findSolution->SolutionCount, 5) &&
           findSolution->Solutions[row - 1].FanSize == first.SIZE) {
      ++row;
    }
    w->StringGridSolution->SetRow(row);
    const int size = findSolution->Solutions[findSolution->SelectedIndex].FanSize;
    if (c.viewButton) {
      ASSERT_NE(size, +first.SIZE);
    }

    messages.Script({Answer::No});
    w->AddFanButtonClick();
    EXPECT_EQ(messages.Texts().back(), "Overwrite current fan in the schedule?");
    ASSERT_EQ(schedule->EntryCount, 4);
    EXPECT_TRUE(SameEntry(schedule->Entries[0], first)) << "the line was rewritten";
    EXPECT_TRUE(SameEntry(schedule->Entries[1], second));
    const ScheduleEntry& added = schedule->Entries[2];
    EXPECT_EQ(+added.ACFM, +first.ACFM);
    EXPECT_EQ(+added.SIZE, size);
    EXPECT_EQ(FixedText(added.TAG), "F0");
    EXPECT_EQ(schedule->IsModified, 1);
    schedule->IsModified = 0;
  }
}

TEST_F(ScheduleDuties, AnAddEndedByAConversionErrorChangesNothing) {
  AddFans(1);
  SaveAs("convert");
  struct Case {
    QLineEdit* field;
    const char* text;
  } cases[] = {{w->EditSP, "4,5"}, {w->EditCFM, "1.2.3"}, {w->EditFanWidth, "wide"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Select(1);
    const QString good = c.field->text();
    c.field->setText(c.text);
    const auto before = std::make_unique<Schedule>(*schedule);
    const int rows = w->StringGridScheduleList->RowCount();
    messages.Clear();
    w->AddFanButton->click();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"'" + std::string(c.text) + "' is not a valid floating point value"});
    EXPECT_EQ(std::memcmp(before.get(), schedule, sizeof(Schedule)), 0);
    EXPECT_EQ(schedule->IsModified, 0);
    EXPECT_EQ(w->StringGridScheduleList->RowCount(), rows);
    EXPECT_EQ(w->StringGridScheduleList->Cell(0, 2), QString());
    EXPECT_EQ(c.field->text(), c.text);
    c.field->setText(good);
  }
}

TEST_F(ScheduleDuties, ARefusedAddOrMakeSelectionKeepsTheTypedPage) {
  AddFans(1);
  struct Case {
    QLineEdit* field;
    const char* text;
    const char* message;
  } cases[] = {
      {w->EditCFM, "", "Please Enter a Positive Value for the Flow Rate"},
      {w->EditSP, "0", "Please Enter a Positive Value for the Static Pressure"},
      {w->EditDensity, "", "Please Enter a Density"},
      {w->EditRPM, "", "Please Enter Driver RPM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Select(1);
    const QString good = c.field->text();
    c.field->setText(c.text);
    const std::string page = ConditionsPageTexts();
    const auto before = std::make_unique<Schedule>(*schedule);

    messages.Clear();
    w->AddFanButtonClick();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(ConditionsPageTexts(), page) << "after Add";
    EXPECT_EQ(std::memcmp(before.get(), schedule, sizeof(Schedule)), 0);

    messages.Clear();
    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonMakeASelectionClick();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(ConditionsPageTexts(), page) << "after Make Selection";
    c.field->setText(good);
  }
}

TEST_F(ScheduleDuties, QuotationTagAndJobLocationAreKeptWholeThroughSaveAndOpen) {
  const QString quotation = QStringLiteral("Q-26-00042");          // 10 characters
  const QString tag = QStringLiteral("EF-101 boiler exhaust");     // 21: the edit keeps 20
  const QString job = QStringLiteral("Line 3 dryer exhaust, Northfield plants");  // 39
  w->EditJobLocation->setText(job);
  ASSERT_EQ(w->EditJobLocation->text(), job);
  EnterDuty(0);
  w->EditQuotation->setText(quotation);
  w->EditFanTag->setText(tag);
  ASSERT_EQ(w->EditQuotation->text(), quotation);
  ASSERT_EQ(w->EditFanTag->text(), tag.left(20));
  w->ButtonMakeASelectionClick();
  w->StringGridSolution->SetRow(1);
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  for (int entry : {0, 1}) {
    EXPECT_EQ(FixedText(schedule->Entries[entry].QUOTATION), quotation.toStdString());
    EXPECT_EQ(FixedText(schedule->Entries[entry].TAG), tag.left(20).toStdString());
  }
  EXPECT_EQ(FixedText(schedule->JobLocation), job.toStdString());

  SaveAs("texts");
  w->New1Click();
  answers_ = {(w->ScheduleFolder / "texts.MDB").string()};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 2);
  EXPECT_EQ(FixedText(schedule->Entries[0].QUOTATION), quotation.toStdString());
  EXPECT_EQ(FixedText(schedule->Entries[0].TAG), tag.left(20).toStdString());
  EXPECT_EQ(w->EditQuotation->text(), quotation);
  EXPECT_EQ(w->EditFanTag->text(), tag.left(20));
  EXPECT_EQ(w->EditJobLocation->text(), job);
}

TEST_F(ScheduleDuties, ASaveNamesWhatTheOneSaveDialogLastHeld) {
  AddFans(1);
  SaveAs("job");
  EXPECT_EQ(w->windowTitle(), Title() + "    " + QString::fromStdString((w->ScheduleFolder / "job").string()));
  struct Case {
    const char* command;
    std::string answer;  // empty: the dialog is cancelled
  } cases[] = {
      {"Make PDF of screen", (w->PdfFolder / "sheet").string()},
      {"Fan Drawing", (w->PdfFolder / "drawing").string()},
      {"Make PDF of screen", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.answer);
    Select(0);
    answers_.clear();
    if (!c.answer.empty()) answers_.push_back(c.answer);
    if (std::string(c.command) == "Fan Drawing") {
      w->SpeedButtonFanClick();
    } else {
      w->ToolButton6Click();
    }
    schedule->IsModified = 1;
    w->Save1Click();
    EXPECT_EQ(w->windowTitle(), Title() + "    " + QString::fromStdString(c.answer));
  }
}

}  // namespace
