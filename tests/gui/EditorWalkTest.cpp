// The database windows on a type of many sizes: each list they fill or search is walked once
// along the type, not looked up again from the head of the list for every size.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/SearchTestDb.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/NewFan.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"

namespace {

// Large enough to tell the two costs apart: looking up each of 400 sizes from the head would visit
// at least 400 * 401 / 2 = 80,200 records, while the test allows fewer than 8 * 400 = 3,200.
constexpr int kSizes = 400;

// Points the global fanDBF at a temporary database for the length of one test and puts the earlier
// pointer back afterwards.
class EditorWalk : public ::testing::Test {
 public:
  EditorWalk() : saved_(fanDBF) {
    std::vector<FanRecord> fans = {searchtest::MakeRecord("AA", 1)};
    for (int size = 1; size <= kSizes; ++size) fans.push_back(searchtest::MakeRecord("BIG", size));
    files_ = std::make_unique<searchtest::TempDb>(
        fans, std::vector<DerateTable>{searchtest::MakeDerate("BIG")});
    db_ = std::make_unique<FanDBF>(files_->Folder());
    fanDBF = db_.get();
    view = std::make_unique<TFormDataBaseView>();
    newFan = std::make_unique<TFormNewFan>();
    view->FillFanNames(nullptr);
    view->ComboBoxFanNames->setCurrentIndex(view->ComboBoxFanNames->findText("BIG"));
  }
  // Members die in reverse order of declaration, so without these resets both windows would
  // outlive db_, which is declared after them.
  ~EditorWalk() override {
    newFan.reset();
    view.reset();
    fanDBF = saved_;
  }

  platform::MessageRecorder messages;
  std::unique_ptr<TFormDataBaseView> view;
  std::unique_ptr<TFormNewFan> newFan;

 private:
  // Taken in the initializer list, before the constructor body overwrites the global.
  FanDBF* saved_;
  std::unique_ptr<searchtest::TempDb> files_;
  std::unique_ptr<FanDBF> db_;
};

}  // namespace

TEST_F(EditorWalk, EachPathWalksTheTypeOnce) {
  const struct {
    const char* path;
    std::function<void(EditorWalk&)> run;
  } cases[] = {
      {"choosing the type fills the size lists",
       [](EditorWalk& t) { t.view->ComboBoxFanNamesChange(); }},
      {"the new-fan dialog copies the last size",
       [](EditorWalk& t) {
         t.newFan->RadioButtonYes->setChecked(true);
         t.newFan->ComboBoxFanList->setCurrentText("  BIG   400");
         t.newFan->editFanName->setText("COPY");
         t.newFan->editFanSize->setText("7");
         t.newFan->ButtonOKClick();
       }},
      {"the sound tab's OK replaces the last size",
       [](EditorWalk& t) {
         t.view->ComboBoxFanNames->setCurrentIndex(t.view->ComboBoxFanNames->findText("BIG"));
         t.view->ComboBoxFanNamesChange();
         t.view->ListBoxFanSizes->setCurrentRow(kSizes - 1);
         t.view->SoundButtonClick();
       }},
  };
  // The cases share one fixture and run in order, so the fan copied by the second is still there
  // for the third and for the closing checks.
  for (const auto& c : cases) {
    // The counter runs on from case to case, so only the difference belongs to this path.
    const uint64_t before = fanDBF->RecordsVisited();
    c.run(*this);
    // A handful of walks along the list, however many sizes the type has.
    EXPECT_LT(fanDBF->RecordsVisited() - before, 8u * kSizes) << c.path;
    // A path that gave up early with a message could meet the visit limit by doing too little.
    EXPECT_TRUE(messages.Texts().empty()) << c.path;
  }
  EXPECT_EQ(view->ListBoxFanSizes->count(), kSizes);
  EXPECT_EQ(view->OrganizeListBox->count(), kSizes);
  const FanRecord* copy = fanDBF->FindFan("COPY", 7);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(+copy->BaseRPM, 1000u);
  // One AA, 400 BIG and the one COPY make 402.
  EXPECT_EQ(fanDBF->FanCount, kSizes + 2);  // the sound OK replaced its record
}
