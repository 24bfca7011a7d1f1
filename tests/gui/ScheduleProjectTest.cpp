// The Schedule page and the project commands on the sample data: adding fans, the line click,
// stepping through the lines, cut, copy and paste, and New, Open, Save and Save As through the
// file dialogs, with files that are no project and saves that replace another project.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProjectTestSupport.h"
#include "SampleProgram.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "engine/FixedText.h"
#include "engine/Schedule.h"
#include "mainwindow/ProjectFile.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "platform/core/Convert.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;
using platform::Answer;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

class ScheduleProject : public SampleProgram {
 protected:
  void SetUp() override {
    SampleProgram::SetUp();
    if (HasFatalFailure()) return;
    folder_ = w->ScheduleFolder;
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(Hooks());
  }
  void TearDown() override {
    hooks_.reset();
    // Nothing is asked on the way out.
    if (schedule) schedule->IsModified = 0;
    SampleProgram::TearDown();
  }

  // File dialogs answer from these lists, in order; an empty list cancels.
  platform::qt::DesktopHooks Hooks() {
    platform::qt::DesktopHooks hooks;
    hooks.openFileDialog = [this](const platform::qt::FileDialogRequest& r) {
      return Answer(openAnswers_, r);
    };
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest& r) {
      return Answer(saveAnswers_, r);
    };
    return hooks;
  }
  std::optional<QString> Answer(std::vector<std::string>& answers,
                                const platform::qt::FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers.empty()) return std::nullopt;
    const std::string name = answers.front();
    answers.erase(answers.begin());
    return Q(name);
  }

  // A duty of the fan type "J" and its tag.
  void EnterDuty(int fan) {
    EnterTypeJDuty(fan);
    w->EditFanTag->setText(QStringLiteral("F%1").arg(fan));
  }

  // Make Selection for fan number `fan`, then the chosen solution row, ready for Add.
  void Select(int fan, int solutionRow = 1) {
    EnterDuty(fan);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0) << messages.Texts().back();
    // The Selections page has listed the solutions.
    ASSERT_EQ(w->TabControl->currentIndex(), PageSelections);
    w->StringGridSolution->SetRow(solutionRow);
  }

  // Adds n fans from the Conditions page.
  void AddFans(int n) {
    for (int fan = 0; fan < n; ++fan) {
      w->TabControl->setCurrentIndex(PageConditions);
      Select(fan);
      w->AddFanButtonClick();
    }
  }

  std::string Tag(int entry) const { return FixedText(schedule->Entries[entry].TAG); }
  QString Title() const { return QGuiApplication::applicationDisplayName(); }

  fs::path folder_;
  std::vector<std::string> openAnswers_;
  std::vector<std::string> saveAnswers_;
  std::vector<platform::qt::FileDialogRequest> requests_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

}  // namespace

TEST_F(ScheduleProject, ThreeFansSavedAsJob1AndOpenedAgain) {
  w->EditCustomerID->setText(QStringLiteral("ACME Mining"));
  w->EditJobLocation->setText(QStringLiteral("Pit 4"));
  AddFans(3);
  ASSERT_EQ(schedule->EntryCount, 4);
  EXPECT_EQ(w->StringGridScheduleList->Row(), 4);  // the blank working row
  EXPECT_EQ(w->StringGridScheduleList->Cell(0, 3), QStringLiteral("F2"));
  const auto saved = std::make_unique<Schedule>(*schedule);

  // An untitled project goes to Save As; "job1" becomes job1.MDB in the Schedule folder.
  const std::string job1 = (folder_ / "job1").string();
  saveAnswers_ = {job1};
  w->Save1Click();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].folder.toStdString(), folder_.string());
  EXPECT_EQ(requests_[0].filter, QStringLiteral("Schedule files (*.mdb)|*.MDB"));
  EXPECT_TRUE(requests_[0].fileName.isEmpty());
  ASSERT_TRUE(fs::exists(job1 + ".MDB"));
  EXPECT_EQ(ProjectFileName, job1 + ".MDB");
  EXPECT_EQ(w->windowTitle(), Title() + "    " + Q(job1));
  EXPECT_EQ(schedule->IsModified, 0);

  w->New1Click();
  EXPECT_EQ(schedule->EntryCount, 1);
  EXPECT_EQ(w->windowTitle(), Title());
  EXPECT_FALSE(w->TabControl->isTabVisible(PageSelections));

  openAnswers_ = {job1 + ".MDB"};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 4);
  for (int i = 0; i < 3; ++i) ExpectSameColumns(schedule->Entries[i], saved->Entries[i], i);
  EXPECT_EQ(schedule->CurrentEntry, 3);
  ExpectSameColumns(schedule->Entries[3], saved->Entries[2], 3);
  EXPECT_EQ(w->EditCustomerID->text(), QStringLiteral("ACME Mining"));
  EXPECT_EQ(w->Label17->text(), QStringLiteral("Pit 4"));
  EXPECT_EQ(w->TabControl->currentIndex(), PageSchedule);
  EXPECT_TRUE(w->TabControl->isTabVisible(PageDrawing));
  EXPECT_TRUE(w->Print->isEnabled());
  EXPECT_EQ(w->windowTitle(), Title() + "    " + Q(job1 + ".MDB"));
  // The search ran again for the working entry.
  EXPECT_GT(findSolution->SolutionCount, 0);
  EXPECT_EQ(+findSolution->SearchedEntry.ACFM, +saved->Entries[2].ACFM);
  EXPECT_EQ(w->StringGridScheduleList->Cell(0, 1), QStringLiteral("F0"));
  EXPECT_EQ(schedule->IsModified, 0);
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    w->grab().save(QString::fromUtf8(shots) + "/schedule-after-open.png");
  }

  // Save writes to the opened file; the caption takes the save dialog's (empty) name.
  schedule->Entries[0].SIZE = 999;
  schedule->IsModified = 1;
  w->Save1Click();
  EXPECT_EQ(requests_.size(), 2u);  // no dialog for a titled project
  // The caption names what the save dialog holds: the name confirmed there before.
  EXPECT_EQ(w->windowTitle(), Title() + "    " + Q(job1));
  w->ReadSchedule(job1 + ".MDB");
  EXPECT_EQ(+schedule->Entries[0].SIZE, 999);
}

TEST_F(ScheduleProject, AFullProjectRefusesAnotherFanAndKeepsItsHeaderInView) {
  AddFans(1);
  for (int i = 1; i < 49; ++i) {
    schedule->Entries[i] = schedule->Entries[0];
    std::string tag = "L";  // appended: GCC 12's -Wrestrict misreads "L" + string at -O3
    tag += std::to_string(i);
    SetFixedText(schedule->Entries[i].TAG, tag);
  }
  schedule->EntryCount = 50;
  schedule->CurrentEntry = 49;
  w->RefreshSchedule();
  messages.Clear();
  w->AddFanButtonClick();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Can not add a new Solution.  Project is full.");
  EXPECT_EQ(messages.Messages()[0].caption, "Schedule Full");
  EXPECT_EQ(schedule->EntryCount, 50);

  // Scrolled to the end, the grid still shows its header row above the last lines.
  w->TabControl->setCurrentIndex(PageSchedule);
  StringGrid* grid = w->StringGridScheduleList;
  QApplication::processEvents();
  grid->scrollToBottom();
  QApplication::processEvents();
  EXPECT_EQ(grid->indexAt(QPoint(5, grid->viewport()->height() - 2)).row(), 50);
  QTableView* header = grid->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->indexAt(QPoint(3, 3)).data().toString(), QStringLiteral("TAG"));
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    w->grab().save(QString::fromUtf8(shots) + "/schedule-49-scrolled.png");
  }
  // Paste never passes 50 entries either.
  grid->SetRow(1);
  w->Copy1Click();
  w->Paste1Click();
  EXPECT_EQ(schedule->EntryCount, 50);
}

TEST_F(ScheduleProject, ClickingALineAndAnsweringYesReplacesItWithTheNewSize) {
  AddFans(2);
  // Once saved, Make Selection lists every size again.
  saveAnswers_ = {(folder_ / "replace").string()};
  w->Save1Click();
  w->TabControl->setCurrentIndex(PageSchedule);
  const double first = schedule->Entries[0].SIZE;
  w->StringGridScheduleList->SetRow(1);  // reruns the line's search: its own size
  EXPECT_EQ(schedule->CurrentEntry, 0);
  EXPECT_EQ(+findSolution->Solutions[findSolution->SelectedIndex].FanSize, first);
  EXPECT_EQ(w->EditFanTag->text(), QStringLiteral("F0"));

  w->TabControl->setCurrentIndex(PageConditions);
  w->ButtonMakeASelectionClick();
  ASSERT_GT(findSolution->SolutionCount, 1);
  const int other = findSolution->Solutions[0].FanSize == first ? 2 : 1;
  w->StringGridSolution->SetRow(other);
  messages.Script({Answer::Yes});
  w->AddFanButtonClick();
  EXPECT_EQ(messages.Messages().back().text, "Overwrite current fan in the schedule?");
  EXPECT_EQ(messages.Messages().back().caption, "Overwrite or Add");
  ASSERT_EQ(schedule->EntryCount, 3);
  EXPECT_EQ(+schedule->Entries[0].SIZE, +findSolution->Solutions[other - 1].FanSize);
  EXPECT_NE(+schedule->Entries[0].SIZE, first);
  EXPECT_EQ(Tag(0), "F0");
  EXPECT_EQ(Tag(1), "F1");
  EXPECT_EQ(w->StringGridScheduleList->Row(), 3);
  EXPECT_EQ(schedule->IsModified, 1);
}

TEST_F(ScheduleProject, ViewButtonsStepThroughStoredLinesOnly) {
  AddFans(3);
  StringGrid* grid = w->StringGridScheduleList;
  ASSERT_EQ(grid->Row(), 4);
  w->ButtonPreviousFanClick();  // from the working row two rows up
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(schedule->CurrentEntry, 1);
  w->ButtonPreviousFanClick();
  w->ButtonPreviousFanClick();  // already on the first line: stays
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(schedule->CurrentEntry, 0);
  w->ButtonNextFanClick();
  w->ButtonNextFanClick();
  w->ButtonNextFanClick();  // never onto the working row
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(schedule->CurrentEntry, 2);
  EXPECT_EQ(schedule->EntryCount, 4);
}

TEST_F(ScheduleProject, CutPasteRoundTripAndCopyByShortcut) {
  AddFans(3);
  w->TabControl->setCurrentIndex(PageSchedule);
  StringGrid* grid = w->StringGridScheduleList;

  // A range that reaches the working row deletes nothing.
  grid->SetSelection(2, 4);
  w->DeleteClick();
  EXPECT_EQ(schedule->EntryCount, 4);

  grid->SetSelection(1, 2);
  w->Cut1->trigger();
  ASSERT_EQ(schedule->EntryCount, 2);
  EXPECT_EQ(Tag(0), "F2");
  EXPECT_EQ(schedule->ClipboardCount, 2);
  grid->SetRow(1);
  w->PopupMenu1Popup();
  EXPECT_TRUE(w->Paste1->isEnabled());
  w->Paste1->trigger();
  ASSERT_EQ(schedule->EntryCount, 4);
  EXPECT_EQ(Tag(0), "F0");
  EXPECT_EQ(Tag(1), "F1");
  EXPECT_EQ(Tag(2), "F2");
  EXPECT_EQ(grid->Selection().top, 1);
  EXPECT_EQ(grid->Selection().bottom, 2);

  // Ctrl+C copies while the grid has the focus.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  grid->SetRow(3);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(schedule->ClipboardCount, 1);
  EXPECT_EQ(FixedText(schedule->Clipboard[0].TAG), "F2");
  // ...and Ctrl+V pastes it before the first line.
  grid->SetRow(1);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(schedule->EntryCount, 5);
  EXPECT_EQ(Tag(0), "F2");
}

TEST_F(ScheduleProject, FilesThatAreNoProjectLeaveTheOpenProjectAsItWas) {
  AddFans(1);
  const std::string caption = w->windowTitle().toStdString();
  std::string jet(64, '\0');
  jet.replace(4, 15, "Standard Jet DB");
  std::ofstream(folder_ / "old.MDB", std::ios::binary) << jet;
  std::ofstream(folder_ / "notes.MDB") << "not a project\n";
  fs::create_directory(folder_ / "folder.MDB");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.MDB").c_str(), 0666), 0);
  struct Case {
    std::string file;
    const char* message;
  } cases[] = {
      {(folder_ / "old.MDB").string(), "is a Jet database of the old format"},
      {(folder_ / "notes.MDB").string(), "is not a database file."},
      {(folder_ / "missing.MDB").string(), "' does not exist."},
      {(folder_ / "folder.MDB").string(),
       "' is a folder. Move or rename that folder, then try again."},
      {(folder_ / "pipe.MDB").string(),
       "' is not a regular file. Move or rename it, then try again."},
  };
  const auto before = std::make_unique<Schedule>(*schedule);
  const std::string projectFile = ProjectFileName;
  for (const Case& c : cases) {
    messages.Clear();
    messages.Script({Answer::No});  // do not save the modified project first
    openAnswers_ = {c.file};
    w->Open1Click();
    ASSERT_EQ(messages.Messages().size(), 2u) << c.file;
    EXPECT_EQ(messages.Messages()[0].text, "Project has changed. Save before Proceeding?");
    EXPECT_NE(messages.Messages()[1].text.find(c.message), std::string::npos)
        << messages.Messages()[1].text;
    EXPECT_EQ(std::memcmp(before.get(), schedule, sizeof(Schedule)), 0) << c.file;
    EXPECT_EQ(w->windowTitle().toStdString(), caption);
    EXPECT_EQ(ProjectFileName, projectFile);
  }
}

TEST_F(ScheduleProject, SaveAsAsksBeforeReplacingAnotherProject) {
  // An empty schedule is refused.
  saveAnswers_ = {(folder_ / "empty").string()};
  w->SaveAs1Click();
  EXPECT_EQ(messages.Messages().back().text, "Schedule is empty! Add Fan data before saving!");
  EXPECT_EQ(messages.Messages().back().caption, "Schedule Error");
  EXPECT_FALSE(fs::exists(folder_ / "empty.MDB"));

  AddFans(2);
  const std::string other = (folder_ / "other.MDB").string();
  saveAnswers_ = {other};
  w->SaveAs1Click();
  ASSERT_TRUE(fs::exists(other));
  const auto written = fs::last_write_time(other);

  // A second project onto the same name: No shows the dialog again, a cancel then writes nothing.
  w->New1Click();
  AddFans(1);
  messages.Clear();
  messages.Script({Answer::No});
  saveAnswers_ = {other};
  requests_.clear();
  w->SaveAs1Click();
  EXPECT_EQ(requests_.size(), 2u);
  EXPECT_EQ(messages.Messages().back().text, "File already exists! Do you want to replace it?");
  EXPECT_EQ(messages.Messages().back().caption, "File Error");
  EXPECT_EQ(fs::last_write_time(other), written);
  EXPECT_EQ(schedule->IsUntitled, 1);
  EXPECT_EQ(w->windowTitle(), Title());  // nothing was written

  // Yes replaces it; saving the open project to its own name asks nothing.
  messages.Clear();
  messages.Script({Answer::Yes});
  saveAnswers_ = {(folder_ / "other").string()};
  w->SaveAs1Click();
  ASSERT_TRUE(w->ReadSchedule(other));
  EXPECT_EQ(schedule->EntryCount, 2);
  messages.Clear();
  saveAnswers_ = {other};
  w->SaveAs1Click();
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ScheduleProject, NewWithACancelledSaveKeepsTheProjectAndClosingSaves) {
  AddFans(1);
  messages.Script({Answer::Yes});
  w->New1Click();  // Yes, then Cancel in the save dialog
  EXPECT_EQ(schedule->EntryCount, 2);
  EXPECT_EQ(schedule->IsModified, 1);

  const std::string file = (folder_ / "closing.MDB").string();
  saveAnswers_ = {file};
  w->Save1Click();
  ASSERT_EQ(schedule->IsModified, 0);
  AddFans(1);
  // Yes on the way out writes the project.
  messages.Script({Answer::Yes});
  w->FormDestroy();
  EXPECT_EQ(schedule->IsModified, 0);
  ASSERT_TRUE(w->ReadSchedule(file));
  EXPECT_EQ(schedule->EntryCount, 3);
}

// Two instances on one project: a save onto a file that changed since this one read or wrote
// it asks first, and No leaves the other's save alone.
TEST_F(ScheduleProject, ASaveAsksBeforeReplacingAFileChangedSinceItWasOpened) {
  AddFans(2);
  const std::string file = (folder_ / "shared.MDB").string();
  saveAnswers_ = {file};
  w->Save1Click();
  ASSERT_TRUE(w->ReadSchedule(file));
  ASSERT_EQ(schedule->EntryCount, 3);

  // The other instance removes a fan and saves.
  Schedule other = *schedule;
  other.DeleteEntries(2, 2);
  projectfile::Write(other, file, w->TemplatePath);
  auto storedFans = [&] {
    Schedule read;
    projectfile::Read(file, read);
    return read.EntryCount - 1;
  };
  ASSERT_EQ(storedFans(), 1);

  schedule->IsModified = 1;
  messages.Clear();
  messages.Script({Answer::No});
  w->Save1Click();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, file + " has been changed since it was opened. Replace it?");
  EXPECT_EQ(messages.Messages()[0].caption, "File Changed");
  EXPECT_EQ(storedFans(), 1);
  EXPECT_EQ(schedule->IsModified, 1);

  // Yes replaces it; a save after this one's own asks nothing.
  messages.Clear();
  messages.Script({Answer::Yes});
  w->Save1Click();
  EXPECT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(storedFans(), 2);
  EXPECT_EQ(schedule->IsModified, 0);
  messages.Clear();
  w->Save1Click();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(storedFans(), 2);
}

TEST_F(ScheduleProject, ADozenFansSurviveARestartOfTheProgram) {
  w->EditCustomerID->setText(QStringLiteral("Northfield Power"));
  w->EditJobLocation->setText(QStringLiteral("Unit 3 boiler house"));
  AddFans(12);
  const std::string file = (folder_ / "dozen").string();
  saveAnswers_ = {file};
  w->Save1Click();
  ASSERT_TRUE(fs::exists(file + ".MDB"));
  const auto saved = std::make_unique<Schedule>(*schedule);

  // A new run of the program on the same data folder.
  app::ShutdownApplication();
  app::StartApplication(std::getenv("DROVAN_SAMPLE_DIR"));
  w = FormMainWindow;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(schedule->EntryCount, 1);

  openAnswers_ = {file + ".MDB"};
  w->Open1Click();
  ASSERT_EQ(schedule->EntryCount, 13);
  for (int i = 0; i < 12; ++i) ExpectSameColumns(schedule->Entries[i], saved->Entries[i], i);
  EXPECT_EQ(w->TabControl->currentIndex(), PageSchedule);
  EXPECT_EQ(w->windowTitle(), Title() + "    " + Q(file + ".MDB"));
  EXPECT_EQ(w->Label16->text(), QStringLiteral("Northfield Power"));
  EXPECT_EQ(w->StringGridScheduleList->Cell(0, 12), QStringLiteral("F11"));
  if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
    w->grab().save(QString::fromUtf8(shots) + "/schedule-dozen-reopened.png");
  }
}

TEST_F(ScheduleProject, KilowattsAreStoredAsHorsepowerAndShownBackInKilowatts) {
  pdfFanCurves->unitFactor[factorslot::kPower] = 0.7457;
  Select(0);
  const QString shown = w->StringGridSolution->Cell(4, 1);
  const double horsepower = findSolution->Solutions[0].BrakeHP;
  w->AddFanButtonClick();
  ASSERT_EQ(schedule->EntryCount, 2);
  EXPECT_NEAR(+schedule->Entries[0].BHP, horsepower, 0.1 / 0.7457);
  EXPECT_EQ(w->StringGridScheduleList->Cell(8, 1), shown);
}
