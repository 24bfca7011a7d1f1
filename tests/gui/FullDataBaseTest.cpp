// A fan database at the edge of what fandbf.dat can count (65,535 records, in 16 bits): each way
// the editor adds a record takes the last one the file can hold and refuses the next, naming the
// limit, with the data unchanged; a replacement still works; and the data save and load again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "DataBaseWorld.h"
#include "ExchangeWorkbookBuilder.h"
#include "engine/FixedText.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/InputBox.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMost = 65535;
const char* const kFull =
    "Can not add a fan.  The fan database holds 65535 records, the most fandbf.dat can store.";

class FullDataBase : public DataBaseWorld {
 protected:
  FullDataBase() {
    platform::qt::DesktopHooks hooks;
    hooks.openFileDialog = [this](const platform::qt::FileDialogRequest&) {
      ++dialogs;
      return std::optional<QString>(QString::fromStdString(book.string()));
    };
    hooks_ = std::make_unique<platform::qt::ScopedDesktopHooks>(hooks);
    // Type "QX", size 44, with a derate table of its own.
    exchangetest::WorkbookBuilder b;
    for (const auto& [name, rows] : exchangetest::ValidFan()) b.Sheet(name, rows);
    b.Save(book);
  }

  // Records of type "ZZ" in sizes 1, 2, ... until the database holds `count`.
  static void FillTo(int count) {
    for (int size = 1; fanDBF->FanCount < count; ++size) {
      FanRecord r = searchtest::MakeRecord("ZZ", size);
      fanDBF->AddFan(r, false);
    }
  }

  // How many records of this type and size the database holds.
  static int Held(const char* type, int size) {
    int n = 0;
    for (FanRecord* r = fanDBF->GetFan(type, 0); r && FixedText(r->TypeName) == type;
         r = fanDBF->NextFan()) {
      n += r->Size == size;
    }
    return n;
  }

  // Saved on Yes with nothing else said, then loaded again.
  void SaveAndReload() {
    messages.Clear();
    messages.Script({platform::Answer::Yes});
    EXPECT_TRUE(fanDBF->SaveIfAltered());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Fan DataBase has been altered.  Save the new Data?"});
    messages.Clear();
    view.reset();
    newFan.reset();
    const fs::path folder = fanDBF->DataFolder;
    db = std::make_unique<FanDBF>(folder);
    fanDBF = db.get();
    view = std::make_unique<TFormDataBaseView>();
    newFan = std::make_unique<TFormNewFan>();
    EXPECT_TRUE(messages.Texts().empty());
  }

  fs::path book = fs::temp_directory_path() / ("drovan-full-" + std::to_string(::getpid()) + ".xlsx");
  int dialogs = 0;

  ~FullDataBase() override {
    std::error_code ec;
    fs::remove(book, ec);
  }

 private:
  std::unique_ptr<platform::qt::ScopedDesktopHooks> hooks_;
};

struct AddPath {
  const char* how;
  const char* type;  // the record it adds
  int size;
  std::function<void()> add;
};

}  // namespace

TEST_F(FullDataBase, EachAddTakesTheLastRecordTheFileHoldsAndRefusesTheNext) {
  const auto typedNewFan = [](TFormNewFan& dialog, const char* name, const char* size) {
    dialog.editFanName->setText(QString::fromLatin1(name));
    dialog.editFanSize->setText(QString::fromLatin1(size));
    platform::qt::RunHandler([&] { dialog.ButtonOKClick(); });
  };
  const AddPath paths[] = {
      {"New Fan", "NF", 7,
       [&] {
         newFan->RadioButtonNo->setChecked(true);
         typedNewFan(*newFan, "NF", "7");
       }},
      {"New Fan copying a fan", "CP", 65535,
       [&] {
         newFan->RadioButtonYes->setChecked(true);
         newFan->ComboBoxFanList->setEditText(QStringLiteral("    J   270"));
         typedNewFan(*newFan, "CP", "65535");
       }},
      {"Import", "QX", 44,
       [&] { platform::qt::RunHandler([&] { view->ImportButtonClick(); }); }},
  };
  for (const AddPath& p : paths) {
    SCOPED_TRACE(p.how);
    // One below the limit: the record goes in, a table with it for a new type.
    FillTo(kMost - 1);
    ASSERT_EQ(fanDBF->FanCount, kMost - 1);
    const int tables = fanDBF->DerateCount;
    messages.Clear();
    p.add();
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    EXPECT_EQ(fanDBF->FanCount, kMost);
    EXPECT_EQ(Held(p.type, p.size), 1);
    EXPECT_EQ(fanDBF->DerateCount, tables + 1);
    EXPECT_TRUE(fanDBF->IsAltered);

    // At the limit: refused before anything is asked or changed.
    const int asked = dialogs;
    p.add();
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{kFull});
    EXPECT_EQ(messages.Messages().back().caption, "Database Full");
    EXPECT_EQ(fanDBF->FanCount, kMost);
    EXPECT_EQ(Held(p.type, p.size), 1);
    EXPECT_EQ(fanDBF->DerateCount, tables + 1);
    EXPECT_EQ(dialogs, asked);

    // The data save whole and load again with the new record.
    SaveAndReload();
    EXPECT_EQ(fanDBF->FanCount, kMost);
    EXPECT_EQ(fanDBF->DerateCount, tables + 1);
    EXPECT_EQ(Held(p.type, p.size), 1);

    // Back below the limit for the next way.
    fanDBF->GetFan(p.type, 0);
    fanDBF->DeleteFan();
    if (fanDBF->GetDerateTable(p.type)) fanDBF->DeleteDerateTable();
  }
}

// A replacement is no add: New Diameter rescales a record of a full database, which still saves.
TEST_F(FullDataBase, NewDiameterReplacesARecordOfAFullDatabase) {
  platform::qt::SetInputBoxHandler(
      [](const QString&, const QString&, const QString&) -> std::optional<QString> {
        return QStringLiteral("44");
      });
  fanDBF->GetFan("J", 1)->FanDiameter = 40.0f;
  FillTo(kMost);
  Select("J", 1);
  view->DiaButtonClick();
  platform::qt::SetInputBoxHandler({});
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
  EXPECT_EQ(fanDBF->FanCount, kMost);
  ASSERT_EQ(Held("J", 330), 1);
  EXPECT_EQ(+fanDBF->FindFan("J", 330)->FanDiameter, 44.0f);
  SaveAndReload();
  EXPECT_EQ(fanDBF->FanCount, kMost);
  ASSERT_EQ(Held("J", 330), 1);
  EXPECT_EQ(+fanDBF->FindFan("J", 330)->FanDiameter, 44.0f);
}
