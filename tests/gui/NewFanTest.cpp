// The new-fan dialog: empty and copied records, names and sizes, the derate table of a new type.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cstring>
#include <string>

#include "DataBaseWorld.h"
#include "engine/FixedText.h"

namespace {

// Sets only the two text fields. The Yes or No choice and the fan list keep their state, so a test
// that copies a fan sets those itself.
void Fill(TFormNewFan& dialog, const char* name, const char* size) {
  dialog.editFanName->setText(QString::fromLatin1(name));
  dialog.editFanSize->setText(QString::fromLatin1(size));
}

}  // namespace

// The name typed has twelve letters, and the fan is found under the first nine, ABCDEFGHI. The
// record and the derate table go by that shortened name, and the editor lists it too.
TEST_F(DataBaseWorld, NewFanWithoutCopyHoldsOnlyItsNameAndSize) {
  newFan->show();
  Fill(*newFan, "ABCDEFGHIJKL", "20");
  newFan->ButtonOKClick();
  const FanRecord* rec = fanDBF->FindFan("ABCDEFGHI", 20);
  ASSERT_NE(rec, nullptr);
  // The unary plus makes a plain value of the field. The records are byte-packed, and the
  // reference EXPECT_EQ takes cannot bind to a packed member.
  EXPECT_EQ(+rec->BaseRPM, 0u);
  EXPECT_EQ(+rec->FlowRate[0], 0u);
  EXPECT_TRUE(fanDBF->IsAltered);
  const DerateTable* table = fanDBF->GetDerateTable("ABCDEFGHI");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(+table->Factor[0][0], 0.0f);
  // The editor shows the new fan; the dialog is gone.
  EXPECT_EQ(view->ComboBoxFanNames->currentText(), "ABCDEFGHI");
  EXPECT_EQ(view->ListBoxFanSizes->text(view->ListBoxFanSizes->currentRow()), "20");
  EXPECT_FALSE(newFan->isVisible());
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DataBaseWorld, NewFanOfAnExistingNameAndSizeGoesFirstAndKeepsTheTable) {
  // Family and one factor are joined into a string of its own before OK, so the later comparison
  // does not depend on what the returned pointer then points at.
  const std::string table = FixedText(fanDBF->GetDerateTable("J")->Family) +
                            std::to_string(fanDBF->GetDerateTable("J")->Factor[0][1]);
  Fill(*newFan, "J", "330");
  newFan->ButtonOKClick();
  EXPECT_EQ(+Stored("J", 1).Size, 330);
  // The two 330 records can be told apart only by their speed: 0 for the empty newcomer at index
  // 1, 1000 for the older one, now at index 2.
  EXPECT_EQ(+Stored("J", 1).BaseRPM, 0u);  // the new, empty one
  EXPECT_EQ(+Stored("J", 2).Size, 330);
  EXPECT_EQ(+Stored("J", 2).BaseRPM, 1000u);
  EXPECT_EQ(FixedText(fanDBF->GetDerateTable("J")->Family) +
                std::to_string(fanDBF->GetDerateTable("J")->Factor[0][1]),
            table);
  EXPECT_EQ(fanDBF->DerateCount, 1);
}

TEST_F(DataBaseWorld, CopyIntoANewTypeCopiesTheRecordAndTheDerateTable) {
  newFan->RadioButtonYes->setChecked(true);  // runs ShowFans
  ASSERT_TRUE(newFan->ComboBoxFanList->isVisibleTo(newFan.get()));
  ASSERT_EQ(newFan->ComboBoxFanList->count(), 4);
  // Name and size are right-aligned in 5 and 6 columns: AB follows three blanks, 12 follows four.
  EXPECT_EQ(newFan->ComboBoxFanList->itemText(0), "   AB    12");
  EXPECT_EQ(newFan->ComboBoxFanList->itemText(1), "    J   270");
  newFan->ComboBoxFanList->setCurrentIndex(1);
  Fill(*newFan, "XJ", "27");
  newFan->ButtonOKClick();
  const FanRecord* copy = fanDBF->FindFan("XJ", 27);
  ASSERT_NE(copy, nullptr);
  const FanRecord source = Stored("J", 0);
  // The copy takes the flows byte for byte although its size is 27 and the source's 270, so
  // nothing is scaled to the new size.
  EXPECT_EQ(std::memcmp(copy->FlowRate, source.FlowRate, sizeof source.FlowRate), 0);
  EXPECT_EQ(+copy->BaseRPM, +source.BaseRPM);
  const DerateTable* table = fanDBF->GetDerateTable("XJ");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(FixedText(table->Name), "XJ");
  const DerateTable j = *fanDBF->GetDerateTable("J");
  EXPECT_EQ(std::memcmp(table->Factor, j.Factor, sizeof j.Factor), 0);
  EXPECT_EQ(std::memcmp(table->Metal, j.Metal, sizeof j.Metal), 0);

  // Shown again with "Yes" still chosen, the list keeps its contents.
  newFan->show();
  EXPECT_TRUE(newFan->ComboBoxFanList->isVisible());
  EXPECT_EQ(newFan->ComboBoxFanList->count(), 4);
  EXPECT_TRUE(newFan->editFanName->text().isEmpty());
  newFan->hide();
}

TEST_F(DataBaseWorld, NewFanRefusesWhatItCannotStore) {
  struct Case {
    const char* name;
    const char* size;
    const char* item;  // a typed list text, with "Yes" chosen
    // Null where OK is expected to store nothing and show no message.
    const char* message;
  } cases[] = {
      {"", "20", nullptr, "Please enter a fan Name."},
      {"Q", "", nullptr, "Please enter a fan Size."},
      {"Q", "0", nullptr, "Please enter a fan Size."},
      {"Q", "70000", nullptr, "'70000' is not a valid integer value"},
      {"Q", "12a", nullptr, "'12a' is not a valid integer value"},
      {"Q", "20", "    J   999", nullptr},
      {"Q", "20", "nothing", nullptr},
  };
  for (const Case& c : cases) {
    messages.Clear();
    if (c.item) {
      // Yes is chosen before the text is typed, because choosing it runs ShowFans, which fills the
      // list.
      newFan->RadioButtonYes->setChecked(true);
      newFan->ComboBoxFanList->setEditText(QString::fromLatin1(c.item));
    } else {
      newFan->RadioButtonNo->setChecked(true);
    }
    Fill(*newFan, c.name, c.size);
    Run([&] { newFan->ButtonOKClick(); });
    if (c.message) {
      ASSERT_EQ(messages.Texts().size(), 1u) << c.name << c.size;
      EXPECT_EQ(messages.Texts()[0], c.message);
    } else {
      EXPECT_TRUE(messages.Texts().empty());
    }
    // The cases share one database, so each must leave its four fans and the altered flag
    // untouched for the next one to start alike.
    EXPECT_EQ(fanDBF->FanCount, 4) << c.name << c.size;
    EXPECT_FALSE(fanDBF->IsAltered);
  }
}
