// The fan database editor on the sample data: a tab's OK stores what the user changed and keeps
// every control the user left alone at its stored value to the last bit, though the tab shows
// it rounded; checked in the file that the exit save writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DerateTable.h"
#include "engine/FanDBF.h"
#include "engine/FixedText.h"
#include "engine/SearchTestDb.h"
#include "inhouse/DataBaseMain.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/qt/StringGrid.h"

namespace fs = std::filesystem;

namespace {

// A byte range of a record or table that the change may alter.
struct Span {
  std::size_t offset;
  std::size_t size;
};

// The bytes outside the spans, which must stay as they were.
std::string Outside(const void* data, std::size_t size, const std::vector<Span>& spans) {
  std::string bytes(static_cast<const char*>(data), size);
  for (const Span& s : spans) bytes.replace(s.offset, s.size, s.size, '\0');
  return bytes;
}

bool Rounds(float v) { return static_cast<float>(FanDBF::Round2(v)) != v; }

// The sample database in a folder of its own, with the editor on it.
class Untouched : public ::testing::Test {
 protected:
  Untouched() : saved_(fanDBF) {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    if (!sample) return;
    fs::copy_file(fs::path(sample) / FanDBF::kFileName, files_.Folder() / FanDBF::kFileName,
                  fs::copy_options::overwrite_existing);
    db = std::make_unique<FanDBF>(files_.Folder());
    fanDBF = db.get();
    view = std::make_unique<TFormDataBaseView>();
  }
  ~Untouched() override {
    view.reset();
    fanDBF = saved_;
  }

  // Saves as the exit step does and loads the file again.
  std::unique_ptr<FanDBF> SavedAndLoaded() {
    messages.Script({platform::Answer::Yes});
    db->SaveIfAltered();
    EXPECT_EQ(messages.Texts().size(), 1u);  // the save question only
    messages.Clear();
    return std::make_unique<FanDBF>(files_.Folder());
  }

  platform::MessageRecorder messages;
  searchtest::TempDb files_{{}, {}};
  std::unique_ptr<FanDBF> db;
  std::unique_ptr<TFormDataBaseView> view;

 private:
  FanDBF* saved_;
};

constexpr std::size_t kSmoothing = offsetof(FanRecord, SPSmoothing);
constexpr std::size_t kLink = offsetof(FanRecord, Link);

}  // namespace

TEST_F(Untouched, EachTabsOKStoresOnlyTheChangedControl) {
  ASSERT_TRUE(db) << "DROVAN_SAMPLE_DIR names no sample data";
  struct Case {
    const char* tab;
    // A record whose shown values round, so that reading them back would change it.
    std::function<bool(FanRecord&)> rounds;
    std::function<void()> changeAndOK;
    std::vector<Span> changed;
  };
  const Span smoothing{kSmoothing, 16};
  const Case cases[] = {
      {"test points",
       [](const FanRecord& r) { return Rounds(r.TestSP[1]) && Rounds(r.TestBHP[1]); },
       [&] {
         view->StringGridTestPoints->SetCell(3, 0, "5.5");
         view->TestPointClickClick();
       },
       {{offsetof(FanRecord, TestSP), 4}, smoothing}},
      {"performance",
       [](const FanRecord& r) { return Rounds(r.OutletArea) || Rounds(r.InletArea); },
       [&] {
         view->EditMinCFM->setText("33%");
         view->PerfSpecsClick();
       },
       {{offsetof(FanRecord, MinCFM), 2}}},
      {"rating",
       // The sample ratings have two decimals at most: one record gets more.
       [](FanRecord& r) {
         r.WR2[1] = 12.3456f;
         r.Weight[0] = 1234.567f;
         return true;
       },
       [&] {
         view->EditLabel->setText("Changed");
         view->FanRatingButtonClick();
       },
       {{offsetof(FanRecord, Label), 10}}},
      {"sound", [](FanRecord&) { return true; },
       [&] {
         view->EditBLW1->setText("77");
         view->SoundButtonClick();
       },
       {{offsetof(FanRecord, BaseLW), 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    const FanRecord* found = nullptr;
    for (FanRecord* r = db->GetFan(nullptr, 0); r && !found; r = db->NextFan()) {
      if (c.rounds(*r)) found = r;
    }
    ASSERT_NE(found, nullptr) << "no sample record shows a rounded value on this tab";
    const FanRecord before = *found;
    view->FillFanNames(&before);
    c.changeAndOK();
    ASSERT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    const std::unique_ptr<FanDBF> loaded = SavedAndLoaded();
    const FanRecord* after = loaded->FindFan(FixedText(before.TypeName).c_str(), before.Size);
    ASSERT_NE(after, nullptr);
    std::vector<Span> spans = c.changed;
    spans.push_back({kLink, 4});
    EXPECT_EQ(Outside(after, sizeof *after, spans), Outside(&before, sizeof before, spans));
    EXPECT_NE(std::memcmp(after, &before, sizeof before), 0) << "the change was not stored";
  }

  // The derate tab: a changed metal name, every factor as stored.
  auto rounds = [](const DerateTable& t) {
    for (int m = 0; m < DerateTable::kMetals; ++m) {
      for (int r = 0; r < DerateTable::kRows; ++r) {
        if (Rounds(t.Factor[m][r])) return true;
      }
    }
    return false;
  };
  FanRecord shown{};
  for (FanRecord* r = db->GetFan(nullptr, 0); r && shown.Size == 0; r = db->NextFan()) {
    const DerateTable* t = db->GetDerateTable(FixedText(r->TypeName).c_str());
    if (t && rounds(*t)) shown = *r;
  }
  ASSERT_NE(shown.Size, 0) << "no sample derate table shows a rounded factor";
  const std::string type = FixedText(shown.TypeName);
  const DerateTable table = *db->GetDerateTable(type.c_str());
  view->FillFanNames(&shown);
  view->StringGrid1->SetCell(0, 0, "Zinc");
  view->DerateOKClick();
  const std::unique_ptr<FanDBF> loaded = SavedAndLoaded();
  const DerateTable* after = loaded->GetDerateTable(type.c_str());
  ASSERT_NE(after, nullptr);
  const std::vector<Span> spans = {{offsetof(DerateTable, Metal), 8},
                                   {offsetof(DerateTable, Link), 4}};
  EXPECT_EQ(Outside(after, sizeof *after, spans), Outside(&table, sizeof table, spans));
  EXPECT_EQ(FixedText(after->Metal[0]), "Zinc");
}
