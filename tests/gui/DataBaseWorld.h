#pragma once
// The fan database windows on a small database of their own: type J in sizes 270, 330 and 365
// (with a derate table) and type AB in size 12 (without one).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <memory>
#include <utility>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/SearchTestDb.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/NewFan.h"
#include "inhouse/PrintBataBase.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/Handler.h"

class DataBaseWorld : public ::testing::Test {
 protected:
  DataBaseWorld() : saved_(fanDBF) {
    // One record at a time: a braced list of these packed records lost one of them in an
    // optimised build of some test batches.
    std::vector<FanRecord> fans;
    for (const auto& [type, size] : {std::pair<const char*, int>{"J", 365}, {"J", 270}, {"J", 330},
                                     {"AB", 12}}) {
      fans.push_back(searchtest::MakeRecord(type, size));
      fans.back().FanDiameter = static_cast<float>(size) / 10.0f;
    }
    files_ = std::make_unique<searchtest::TempDb>(
        fans, std::vector<DerateTable>{searchtest::MakeDerate("J")});
    db = std::make_unique<FanDBF>(files_->Folder());
    fanDBF = db.get();
    view = std::make_unique<TFormDataBaseView>();
    newFan = std::make_unique<TFormNewFan>();
    print = std::make_unique<TFormPrintDataBase>();
  }
  ~DataBaseWorld() override {
    print.reset();
    newFan.reset();
    view.reset();
    fanDBF = saved_;
  }

  // Selects a type and a size index through the lists, as a click would.
  void Select(const char* type, int index) {
    view->ComboBoxFanNames->setCurrentIndex(view->ComboBoxFanNames->findText(type));
    view->ComboBoxFanNamesChange();
    view->ListBoxFanSizes->setCurrentRow(index);
  }
  // A handler run as a control runs it: its errors become messages.
  template <typename F>
  void Run(F&& handler) {
    platform::qt::RunHandler(std::forward<F>(handler));
  }
  FanRecord Stored(const char* type, int index) { return *fanDBF->GetFan(type, index); }

  platform::MessageRecorder messages;
  std::unique_ptr<FanDBF> db;
  std::unique_ptr<TFormDataBaseView> view;
  std::unique_ptr<TFormNewFan> newFan;
  std::unique_ptr<TFormPrintDataBase> print;

 private:
  FanDBF* saved_;
  std::unique_ptr<searchtest::TempDb> files_;
};
