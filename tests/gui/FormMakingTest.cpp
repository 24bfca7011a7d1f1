// Start-up makes the main window only; every other form is made when it is first used and is
// destroyed at exit only when it was made.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <set>
#include <string>
#include <vector>

#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "mainwindow/Units.h"
#include "output/PDFFanCurves.h"
#include "SampleProgram.h"

namespace {

// The program's forms on hand: its windows are named after their global pointers.
std::set<std::string> FormsOnHand() {
  std::set<std::string> names;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const std::string name = window->objectName().toStdString();
    if (name.rfind("Form", 0) == 0) names.insert(name);
  }
  return names;
}

class FormsOnUse : public SampleProgram {
 protected:
  FormsOnUse() {
    inHouseTools_ = true;
    showMainWindow_ = false;
  }
  void SetUp() override {
    ASSERT_TRUE(FormsOnHand().empty());
    SampleProgram::SetUp();
  }
};

}  // namespace

TEST_F(FormsOnUse, StartUpAndTheFirstShowMakeOnlyTheMainWindow) {
  const std::set<std::string> mainOnly = {"FormMainWindow"};
  EXPECT_EQ(FormsOnHand(), mainOnly);
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(FormsOnHand(), mainOnly);
  EXPECT_EQ(FormUnits.Made(), nullptr);
  EXPECT_EQ(FormDataBaseView.Made(), nullptr);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FormsOnUse, AFormIsMadeByItsCommandAndWorks) {
  w->show();
  QApplication::processEvents();

  // The Units window from the Tools menu: made, shown, and its buttons set the units.
  w->Units->trigger();
  ASSERT_NE(FormUnits.Made(), nullptr);
  EXPECT_TRUE(FormUnits->isVisible());
  FormUnits->ButtonMetric->click();
  EXPECT_EQ(pdfFanCurves->englishUnits, 0);
  FormUnits->ButtonEnglish->click();
  EXPECT_EQ(pdfFanCurves->englishUnits, 1);
  TFormUnits* units = FormUnits;
  FormUnits->close();
  // Used again, it is the same window.
  w->Units->trigger();
  EXPECT_EQ(FormUnits.Made(), units);
  FormUnits->close();

  // The database editor from the in-house menu, filled from the fan database.
  w->FanDatabase1->trigger();
  ASSERT_NE(FormDataBaseView.Made(), nullptr);
  EXPECT_TRUE(FormDataBaseView->isVisible());
  EXPECT_GT(FormDataBaseView->ComboBoxFanNames->count(), 0);
  EXPECT_GT(FormDataBaseView->ListBoxFanSizes->count(), 0);
  FormDataBaseView->close();

  EXPECT_EQ(FormsOnHand(),
            (std::set<std::string>{"FormMainWindow", "FormUnits", "FormDataBaseView"}));
  EXPECT_TRUE(messages.Messages().empty());
}

// The made forms go in the program's reverse order, the main window last; nothing else is made
// on the way (the database windows' constructors would walk the fan database), and every
// pointer reads empty afterwards.
TEST_F(FormsOnUse, ExitDestroysOnlyTheFormsThatWereMade) {
  w->show();
  QApplication::processEvents();
  w->FanDatabase1->trigger();
  w->Units->trigger();
  ASSERT_NE(FormDataBaseView.Made(), nullptr);
  ASSERT_NE(FormUnits.Made(), nullptr);

  std::vector<std::string> gone;
  std::set<std::string> leftWhenMainWindowWent;
  const uint64_t walkedBefore = fanDBF->RecordsVisited();
  uint64_t walkedOnTheWay = 0;
  for (QWidget* form : std::vector<QWidget*>{FormUnits, FormDataBaseView}) {
    const std::string name = form->objectName().toStdString();
    QObject::connect(form, &QObject::destroyed, [&gone, name] { gone.push_back(name); });
  }
  QObject::connect(w, &QObject::destroyed, [&] {
    gone.push_back("FormMainWindow");
    leftWhenMainWindowWent = FormsOnHand();  // itself still among them while it goes
    walkedOnTheWay = fanDBF->RecordsVisited() - walkedBefore;
  });

  Shutdown();

  EXPECT_EQ(gone, (std::vector<std::string>{"FormUnits", "FormDataBaseView", "FormMainWindow"}));
  EXPECT_EQ(leftWhenMainWindowWent, (std::set<std::string>{"FormMainWindow"}));
  EXPECT_EQ(walkedOnTheWay, 0u);
  EXPECT_TRUE(FormsOnHand().empty());
  EXPECT_EQ(FormUnits, nullptr);
  EXPECT_EQ(FormDataBaseView, nullptr);
}
