// The Selections and Proposal pages of the running program on the sample data, for a hot radial
// duty and a metric airfoil duty with many accessories, in English and metric units: their
// PDFs keep every table cell and the accessory line inside their rules and boxes. With
// DROVAN_SCREENSHOTS set, the window and the PDFs (through pdftoppm) are saved as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "PdfCheck.h"
#include "PdfTextBoxes.h"
#include "SampleProgram.h"
#include "WindowShape.h"
#include "engine/FanDBF.h"
#include "engine/FanData.h"
#include "engine/FindSolution.h"
#include "mainwindow/Units.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/ResultPages.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"

namespace {

class ResultPagesLayout : public SampleProgram {
 protected:
  void Type(const char* name) {
    // The list shows each type padded to five characters, then its family.
    const int item =
        w->ComboBoxFanName->findText(QString(name).leftJustified(5), Qt::MatchStartsWith);
    ASSERT_GE(item, 0) << name;
    w->ComboBoxFanName->setCurrentIndex(item);
    w->ComboBoxFanNameChange();
  }
  // A flow of 60 % of the wide-open volume of the type's fourth size, at a pressure the size
  // makes at base speed in standard air, in the display units.
  void DutyOfFourthSize() {
    const FanRecord* record = fanDBF->GetFan(w->FanTypeCode.c_str(), 3);
    ASSERT_NE(record, nullptr);
    const FanData fan(*record, false, true);
    const double flow = std::round(0.6 * record->WOV);
    const double pressure = fan.StaticPressure(flow, record->BaseRPM, 0.075, 100.0);
    const auto& factor = pdfFanCurves->unitFactor;
    w->EditCFM->setText(QString::number(std::round(flow * factor[factorslot::kVolume])));
    w->EditSP->setText(
        QString::number(std::floor(pressure * 5.0 * factor[factorslot::kPressure]) / 10.0));
  }
  void Units(bool metric) {
    FormUnits->show();
    if (metric) {
      FormUnits->ButtonMetricClick();
      FormUnits->RadioButtonmhrClick();
      FormUnits->RadioButtonwClick();
    } else {
      FormUnits->ButtonEnglishClick();
    }
    FormUnits->ButtonOKClick();
    QApplication::processEvents();
  }
  void Select() {
    w->TabControl->setCurrentIndex(PageConditions);
    w->ButtonMakeASelectionClick();
    ASSERT_GT(findSolution->SolutionCount, 0)
        << (messages.Texts().empty() ? std::string() : messages.Texts().back());
    QApplication::processEvents();
  }

  // Saves the window on the Selections and Proposal pages and writes their PDFs; checks the
  // PDFs' cells and accessory line.
  void CheckPages(const std::string& name) {
    struct Page {
      int index;
      const char* page;
      double boxRight;  // the conditions box's right edge in the PDF
    } pages[] = {{PageSelections, "selections", 732}, {PageProposal, "proposal", 549}};
    // A desktop-sized window, as a person would see it (a change of units lays the window out
    // in its design size again).
    ASSERT_TRUE(windowshape::Resize(*w, QSize(1600, 1000)));
    for (const Page& p : pages) {
      w->TabControl->setCurrentIndex(p.index);
      QApplication::processEvents();
      const std::string base = name + "-" + p.page;
      Shot(w->grab().toImage(), base);
      const QString pdf = dir_.filePath(QString::fromStdString(base + ".PDF"));
      platform::qt::DesktopHooks hooks;
      hooks.saveFileDialog = [&](const platform::qt::FileDialogRequest&) {
        return std::optional<QString>(pdf);
      };
      QImage copy;
      hooks.setClipboardImage = [&copy](const QImage& image) { copy = image; };
      platform::qt::ScopedDesktopHooks scoped(hooks);
      w->ToolButton6Click();
      ASSERT_TRUE(QFile::exists(pdf)) << base;
      w->CBClick();
      ASSERT_FALSE(copy.isNull()) << base;
      Shot(copy, base + "-copy");
      const pdfboxes::Page written = pdfboxes::Read(pdf.toStdString(), 1);
      // The header and the rows shown: all on the Selections page, the current one on the
      // Proposal page.
      const StringGrid& grid = *w->StringGridSolution;
      std::vector<std::string> cells;
      for (int r = 0; r < grid.RowCount(); ++r) {
        if (p.index == PageProposal && r != 0 && r != grid.Row()) continue;
        for (int c = 0; c < 15; ++c) cells.push_back(grid.Cell(c, r).toStdString());
      }
      pdfboxes::ExpectCellsApart(written, cells, base);
      const std::string accessories = BuildAccessoriesText(findSolution->SearchedEntry);
      if (const pdfboxes::TextBox* line = written.Find(accessories)) {
        EXPECT_LE(line->right, p.boxRight) << base;
      } else {
        ADD_FAILURE() << base << ": no accessory line \"" << accessories << "\"";
      }
      if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
        pdfcheck::Shell("pdftoppm -r 100 -png -singlefile '" + pdf.toStdString() + "' '" + shots +
                        "/" + base + "-pdf'");
      }
    }
  }

  static void Shot(const QImage& image, const std::string& name) {
    if (const char* shots = std::getenv("DROVAN_SCREENSHOTS")) {
      image.save(QString(shots) + "/" + QString::fromStdString(name) + ".png");
    }
  }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(ResultPagesLayout, HotRadialDutyInEnglishAndMetric) {
  Type("GOX");
  DutyOfFourthSize();
  w->EditTempF->setText("450");
  w->EditTempFExit();
  w->EditBarAlt->setText("5000");
  w->EditBarAltExit();
  w->EditMaxDesignTemp->setText("500");
  const int metal = w->ComboBoxMetalName->findText("304SS");
  ASSERT_GE(metal, 0);
  w->ComboBoxMetalName->setCurrentIndex(metal);
  w->CheckBoxOutletDamper->setChecked(true);
  w->EditCustomerID->setText("Acme Mills");
  w->EditJobLocation->setText("Springfield");
  w->EditFanTag->setText("EF-1");
  Select();
  CheckPages("gox-english");
  Units(true);
  Select();
  CheckPages("gox-metric");
}

TEST_F(ResultPagesLayout, MetricAirfoilDutyWithAccessoriesInMetricAndEnglish) {
  Units(true);
  Type("ZMN2");
  DutyOfFourthSize();
  w->ComboBoxDrive->setCurrentIndex(0);  // V-belt
  w->EditFanWidth->setText("90");
  w->EditTempF->setText("200");
  w->EditTempFExit();
  w->EditBarAlt->setText("1500");
  w->EditBarAltExit();
  for (QCheckBox* box :
       {w->CheckBoxEvase, w->CheckBoxInletBox, w->CheckBoxInletVanes, w->CheckBoxArrangement3,
        w->CheckBoxOutletDamper, w->CheckBoxInletBoxDamper}) {
    box->setChecked(true);
  }
  w->EditCustomerID->setText("Acme Mills");
  w->EditJobLocation->setText("Springfield");
  w->EditFanTag->setText("SF-2");
  Select();
  CheckPages("zmn2-metric");
  Units(false);
  Select();
  CheckPages("zmn2-english");
}
