#pragma once
// The sample program with its file dialogs answered from a list (an empty list cancels) and
// fans of type "J" added to the schedule as a person adds them.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleProgram.h"
#include "engine/FindSolution.h"
#include "engine/Schedule.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

class StoredFanProgram : public SampleProgram {
 protected:
  void SetUp() override {
    SampleProgram::SetUp();
    if (HasFatalFailure()) return;
    platform::qt::DesktopHooks hooks = platform::qt::Desktop();
    hooks.openFileDialog = [this](const platform::qt::FileDialogRequest&) { return NextAnswer(); };
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) { return NextAnswer(); };
    hooks.shellOpen = [](const QString&) { return true; };
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
  }
  void TearDown() override {
    hooks_.reset();
    // Nothing is asked on the way out.
    if (schedule) schedule->IsModified = 0;
    SampleProgram::TearDown();
  }

  // Make Selection for fan number `fan` of type "J", then solution-grid row `row`.
  void SelectTypeJ(int fan, int row = 1) {
    w->TabControl->setCurrentIndex(PageConditions);
    EnterTypeJDuty(fan);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, row - 1) << messages.Texts().back();
    w->StringGridSolution->SetRow(row);
  }
  void AddTypeJ(int fan, int row = 1) {
    SelectTypeJ(fan, row);
    if (HasFatalFailure()) return;
    w->AddFanButtonClick();
  }

  std::vector<std::string> answers_;

 private:
  std::optional<QString> NextAnswer() {
    if (answers_.empty()) return std::nullopt;
    const std::string name = answers_.front();
    answers_.erase(answers_.begin());
    return QString::fromStdString(name);
  }
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};
