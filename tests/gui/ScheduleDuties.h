#pragma once
// The sample program with answered file dialogs, for tests that store, save and open fans
// through the main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace {

QString DutyNumber(double v) { return QString::fromStdString(platform::FloatToStr(v)); }

class ScheduleDuties : public SampleProgram {
 protected:
  void SetUp() override {
    SampleProgram::SetUp();
    if (HasFatalFailure()) return;
    platform::qt::DesktopHooks hooks = platform::qt::Desktop();
    hooks.openFileDialog = [this](const platform::qt::FileDialogRequest&) { return Next(); };
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) { return Next(); };
    hooks.shellOpen = [](const QString&) { return true; };
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
  }
  void TearDown() override {
    hooks_.reset();
    if (schedule) schedule->IsModified = 0;
    SampleProgram::TearDown();
  }

  // The file dialogs answer from this list in order; an empty list cancels.
  std::optional<QString> Next() {
    if (answers_.empty()) return std::nullopt;
    const std::string name = answers_.front();
    answers_.erase(answers_.begin());
    return QString::fromStdString(name);
  }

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

  std::vector<std::string> answers_;
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

}  // namespace
