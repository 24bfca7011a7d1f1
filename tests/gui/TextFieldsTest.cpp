// The texts of the Conditions page are stored as typed or refused: an untouched text read from
// a file stays whole, a letter Windows-1252 lacks or a text too long for its record is refused
// with a message naming the field.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "StoredFanFixture.h"
#include "engine/FixedText.h"
#include "mainwindow/ProjectFile.h"

namespace fs = std::filesystem;

namespace {

class TextFields : public StoredFanProgram {
 protected:
  // A project whose first row holds a customer and a job location longer than the edits take
  // when typed, opened as a person opens it.
  std::string OpenLongTexts(const std::string& customer, const std::string& job) {
    AddTypeJ(0);
    SetFixedText(schedule->Customer, customer);
    SetFixedText(schedule->JobLocation, job);
    const std::string file = (w->ScheduleFolder / "long.MDB").string();
    projectfile::Write(*schedule, file, w->TemplatePath);
    schedule->IsModified = 0;
    w->New1Click();
    answers_ = {file};
    w->Open1Click();
    return file;
  }
};

TEST_F(TextFields, UntouchedTextsStayWholeAndTextsThatCannotBeStoredAreRefused) {
  const std::string customer26 = "Northern Cement Works Ltd.";
  const std::string customer35 = "Northern Cement Works Limited, East";
  const std::string job40 = "Kiln line 2, raw mill exhaust, bay 14-16";
  ASSERT_EQ(customer26.size(), 26u);
  ASSERT_EQ(job40.size(), 40u);
  for (const std::string& customer : {customer26, customer35}) {
    SCOPED_TRACE(customer);
    const std::string file = OpenLongTexts(customer, job40);
    EXPECT_EQ(w->EditCustomerID->text().toStdString(), customer);
    EXPECT_EQ(w->EditJobLocation->text().toStdString(), job40);
    // Make Selection and Save keep them whole.
    EnterTypeJDuty(1);
    w->ButtonMakeASelectionClick();
    schedule->IsModified = 1;
    w->Save1Click();
    ASSERT_TRUE(w->ReadSchedule(file));
    EXPECT_EQ(FixedText(schedule->Customer), customer);
    EXPECT_EQ(FixedText(schedule->JobLocation), job40);
  }

  // Changed texts that cannot be stored as typed: Make Selection and Save refuse them, naming
  // the field, and change nothing.
  struct Case {
    QLineEdit* TFormMainWindow::*field;
    QString typed;
    std::string message, caption;
  } cases[] = {
      {&TFormMainWindow::EditCustomerID, QString::fromUtf8("Łódź Cement"),
       "The Customer ID can not hold the character \"Ł\".", "Customer ID Error"},
      {&TFormMainWindow::EditJobLocation, QString::fromUtf8("Plant 東 3"),
       "The Job Location can not hold the character \"東\".", "Job Location Error"},
      {&TFormMainWindow::EditFanTag, QString::fromUtf8("EF-1 ✓"),
       "The Fan Tag can not hold the character \"✓\".", "Fan Tag Error"},
      {&TFormMainWindow::EditQuotation, QString::fromUtf8("Q№17"),
       "The Quotation can not hold the character \"№\".", "Quotation Error"},
      {&TFormMainWindow::EditCustomerID, QString::fromStdString(customer35.substr(0, 31) + "West"),
       "The Customer ID can hold at most 26 characters.", "Customer ID Error"},
  };
  const std::string file = OpenLongTexts(customer35, job40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    QLineEdit* field = w->*c.field;
    const QString before = field->text();
    field->setText(c.typed);
    const auto saved = std::make_unique<Schedule>(*schedule);
    messages.Clear();
    w->ButtonMakeASelectionClick();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    EXPECT_EQ(messages.Messages()[0].caption, c.caption);
    EXPECT_EQ(std::memcmp(saved.get(), schedule, sizeof(Schedule)), 0);
    EXPECT_EQ(field->text(), c.typed);
    if (c.field == &TFormMainWindow::EditCustomerID || c.field == &TFormMainWindow::EditJobLocation) {
      const auto written = fs::last_write_time(file);
      messages.Clear();
      schedule->IsModified = 1;
      w->Save1Click();
      ASSERT_EQ(messages.Messages().size(), 1u);
      EXPECT_EQ(messages.Messages()[0].text, c.message);
      EXPECT_EQ(fs::last_write_time(file), written);
    }
    field->setText(before);
  }
}

}  // namespace
