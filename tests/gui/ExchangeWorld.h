#pragma once
// The fan database editor with its file dialogs answered from a queue, for the tests of its
// spreadsheet exchange, and the workbooks they import.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataBaseWorld.h"
#include "ExchangeWorkbookBuilder.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Desktop.h"

// A field of a packed record by value: the checks must not bind references to it.
template <typename T>
T Val(T value) {
  return value;
}

// The editor's world with its file dialogs answered from a queue. Not in a file's own namespace:
// the suite's files, compiled apart, must share one fixture type.
class Exchange : public DataBaseWorld {
 protected:
  Exchange() {
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest& r) { return Answer(r); };
    hooks.openFileDialog = hooks.saveFileDialog;
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
  }

  std::filesystem::path Folder() const { return fanDBF->DataFolder; }
  std::filesystem::path Database() const { return Folder() / "Excel.mdb"; }

  std::optional<QString> Answer(const platform::qt::FileDialogRequest& r) {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    const std::string next = answers.front();
    answers.pop_front();
    return QString::fromStdString(next);
  }

  int Rows(const char* table) {
    platform::TableCursor t;
    t.Open(Database(), table, platform::TableCursor::Mode::ReadOnly);
    return t.RecordCount();
  }

  void Export(const std::filesystem::path& book) {
    answers.push_back(book.string());
    Run([&] { view->ExportButtonClick(); });
  }
  void Import(const std::filesystem::path& book) {
    answers.push_back(book.string());
    Run([&] { view->ImportButtonClick(); });
  }
  // Imports book, which adds a fan and says nothing when message is empty, else says only
  // message and adds no fan.
  void ImportSays(const std::filesystem::path& book, const std::string& message);

  std::deque<std::string> answers;
  std::vector<platform::qt::FileDialogRequest> requests;

 private:
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

inline int FanCount() {
  int n = 0;
  for (FanRecord* r = fanDBF->GetFan(nullptr, 0); r; r = fanDBF->NextFan()) ++n;
  return n;
}

inline void Exchange::ImportSays(const std::filesystem::path& book, const std::string& message) {
  messages.Clear();
  const int fans = FanCount();
  Import(book);
  if (message.empty()) {
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(FanCount(), fans + 1);
  } else {
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(FanCount(), fans);
  }
}

inline void Save(const std::map<std::string, exchangetest::SheetCells>& sheets,
                 const std::filesystem::path& file, bool shared = true) {
  exchangetest::WorkbookBuilder b;
  b.sharedStrings = shared;
  for (const auto& [name, rows] : sheets) b.Sheet(name, rows);
  b.Save(file);
}
