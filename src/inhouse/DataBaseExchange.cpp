// The spreadsheet export of the fan database editor and what the import shares with it: the
// shown fan goes into the five tables of the exchange database, and from there into a workbook.
#include "inhouse/DataBaseExchange.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/core/ExchangeTables.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/WorkProgress.h"

namespace fs = std::filesystem;
using platform::FieldValue;

namespace inhouse {

QString WorkbookFileName(const QString& chosen) {
  const QString extension = QStringLiteral(".xlsx");
  return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

fs::path ExchangeDatabase(const FanDBF& db) {
  const fs::path file = db.DataFolder / exchange::kDatabaseName;
  // A data folder the user may not write is named as a save there names it.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  switch (platform::ProbeDatabaseFile(file)) {
    case platform::DatabaseKind::Missing:
      if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error("Can not create " + platform::QuotedName(file) + ": " +
                                 platform::FolderTrouble(folder, errno));
      }
      exchange::CreateExchangeDatabase(file);
      return file;
    case platform::DatabaseKind::Unreadable:
      return file;  // the open names what keeps it
    default:
      break;
  }
  // One left empty or cut short by a start that could not finish: the sample comes back.
  if (const std::string shape = platform::DatabaseShapeTrouble(file); !shape.empty()) {
    throw std::runtime_error("The exchange database " + platform::QuotedName(file) + " " + shape +
                             " " + platform::kSampleBackAdvice);
  }
  // Every use writes it, and each write makes a journal beside it.
  struct stat st{};
  if (::stat(file.c_str(), &st) == 0) {
    if (const std::string trouble = platform::WriteTrouble(file, st); !trouble.empty()) {
      throw std::runtime_error(platform::QuotedName(file) + " " + trouble);
    }
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    throw std::runtime_error("Can not write " + platform::QuotedName(file) +
                             ": a write makes a journal file beside it, and " +
                             platform::FolderTrouble(folder, errno));
  }
  return file;
}

ClosedAtExit::~ClosedAtExit() { table_.Close(); }

platform::qt::ExchangeWorkbook ExchangeConverter() {
  platform::qt::WorkbookLayout layout;
  for (const exchange::Table& table : exchange::Tables()) {
    layout.tables.push_back(table.name);
    layout.maxRows[table.name] = table.rowsRead;
  }
  layout.orderColumn = exchange::kNumColumn;
  layout.isTextColumn = exchange::IsTextColumn;
  return platform::qt::ExchangeWorkbook(std::move(layout));
}

}  // namespace inhouse

namespace {

// A number in full: the shortest text that reads back as the same value. A value that is a
// single-precision number gets the shortest text of that single when it reads back so.
std::string FullText(double value) {
  char buffer[64];
  const float single = static_cast<float>(value);
  if (static_cast<double>(single) == value) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, single).ptr;
    const std::string text(buffer, end);
    if (static_cast<float>(platform::StrToFloat(text)) == single) return text;
  }
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A number column: the exact value behind a control the user left alone, else the typed
// number; in full either way, as the display's rounding is for the screen only. A typed text
// that is no number raises the conversion error.
std::string NumberCell(const std::optional<double>& shown, const QString& text) {
  return FullText(shown ? *shown : platform::StrToFloat(text.toStdString()));
}

// A column written as the control shows it: the exact value behind an untouched number, else
// the text as typed.
FieldValue ShownOrTyped(const std::optional<double>& shown, const QString& text) {
  return FieldValue(shown ? FullText(*shown) : text.toStdString());
}

// A cell text that sorts after "0" byte by byte: what ends the test points and the metals.
bool AfterZero(const QString& text) { return text.toStdString() > "0"; }

}  // namespace

void TFormDataBaseView::DeleteTable(const std::string& name) {
  if (!ExcelTable) ExcelTable = std::make_unique<platform::TableCursor>();
  if (ExcelTable->Active()) {
    ExcelTable->SelectTable(name);
  } else {
    ExcelTable->Open(exchangeDatabase_, name, platform::TableCursor::Mode::ReadWrite);
  }
  // Every row goes, so nothing of an earlier fan is left for the next reader; in one statement,
  // as a row at a time grows with the square of the rows a large workbook left.
  ExcelTable->DeleteAll();
}

void TFormDataBaseView::ExportButtonClick() {
  if (!fanDBF) return;
  exchangeDatabase_ = inhouse::ExchangeDatabase(*fanDBF);
  exchangeFolder = QString::fromStdString(fanDBF->DataFolder.string());
  const FanRecord* shown = SelectedFan();
  if (!shown) return;
  const FanRecord rec = *shown;

  platform::qt::FileDialogRequest request;
  request.folder = exchangeFolder;
  request.filter = QString::fromLatin1(inhouse::kWorkbookFilter);
  QString chosen;
  for (;;) {
    const std::optional<QString> answer = platform::qt::Desktop().saveFileDialog(request);
    if (!answer) return;
    chosen = inhouse::WorkbookFileName(*answer);
    std::error_code ec;
    if (!fs::exists(fs::path(chosen.toStdString()), ec)) break;
    if (platform::ShowMessage("File already exists! Do you want to replace it?", "File Error",
                              platform::Buttons::YesNo) == platform::Answer::Yes) {
      break;
    }
  }
  workbookPath = chosen;
  // The tables filled, then a sheet read at a time and the workbook written.
  platform::qt::WorkProgress progress(QStringLiteral("Exporting the workbook..."), 7);
  FillExchangeTables(rec);
  progress.Step();
  // The old workbook stays until the new one is whole.
  inhouse::ExchangeConverter().Write(exchangeDatabase_, workbookPath.toStdString());
}

void TFormDataBaseView::FillExchangeTables(const FanRecord& rec) {
  if (!ExcelTable) ExcelTable = std::make_unique<platform::TableCursor>();
  platform::TableCursor& t = *ExcelTable;
  t.Close();
  t.Open(exchangeDatabase_, exchange::kTestPointsTable, platform::TableCursor::Mode::ReadWrite);
  const inhouse::ClosedAtExit closed(t);
  // All five tables change together or not at all (a bad number typed anywhere stops it).
  t.StartTransaction();
  const auto text = [](const QString& s) { return FieldValue(s.toStdString()); };

  DeleteTable(exchange::kTestPointsTable);
  for (int i = 0; i < StringGridTestPoints->RowCount() &&
                  AfterZero(StringGridTestPoints->Cell(4, i));
       ++i) {
    t.Append();
    t.SetField("NUM", i + 1);
    t.SetField("PERCWOV", NumberCell(StringGridTestPoints->CellValue(0, i),
                                     StringGridTestPoints->Cell(0, i)));
    t.SetField("FLOWRATE", text(StringGridTestPoints->Cell(1, i)));
    t.SetField("RPM", text(StringGridTestPoints->Cell(2, i)));
    t.SetField("SP", NumberCell(StringGridTestPoints->CellValue(3, i),
                                StringGridTestPoints->Cell(3, i)));
    t.SetField("BHP", NumberCell(StringGridTestPoints->CellValue(4, i),
                                 StringGridTestPoints->Cell(4, i)));
    if (i == 0) {
      t.SetField("BASERPM", platform::StrToInt(EditBaseRPM->text().toStdString()));
      t.SetField("TYPE", text(ComboBoxFanNames->currentText()));
      t.SetField("SIZE", static_cast<int>(rec.Size));
      t.SetField("FILENAME", text(workbookPath));
    }
    t.Post();
  }

  DeleteTable(exchange::kPerformanceTable);
  const QLineEdit* data[7] = {EditVIVTorque,   EditOutletArea, EditInletArea, EditInletBoxArea,
                              EditFanDiameter, EditMultiplier, EditOffset};
  for (int n = 1; n <= 7; ++n) {
    t.Append();
    t.SetField("NUM", n);
    if (n <= 2) {
      t.SetField("CFMRANGE", static_cast<int>(n == 1 ? rec.MinCFM : rec.MaxCFM));
      t.SetField("WIDTHRANGE", static_cast<int>(n == 1 ? rec.MinWidth : rec.MaxWidth));
    }
    t.SetField("DATA", NumberCell(inhouse::ShownNumber(data[n - 1]), data[n - 1]->text()));
    if (n == 1) t.SetField("EVASE", static_cast<int>(rec.AllowEvase));
    t.Post();
  }

  DeleteTable(exchange::kRatingTable);
  for (int k = 1; k <= 6; ++k) {
    t.Append();
    t.SetField("NUM", k);
    if (k <= 5) {
      t.SetField("LABELS", text(Edit(kIdentifierEdits, k - 1)->text()));
      t.SetField("FANRPM", text(Edit(kFanRPMEdits, k - 1)->text()));
      t.SetField("WHEELRPM", text(Edit(kWheelRPMEdits, k - 1)->text()));
      const QLineEdit* wr2 = Edit(kWR2Edits, k - 1);
      const QLineEdit* weight = Edit(kWeightEdits, k - 1);
      t.SetField("WR2", ShownOrTyped(inhouse::ShownNumber(wr2), wr2->text()));
      t.SetField("WEIGHT", ShownOrTyped(inhouse::ShownNumber(weight), weight->text()));
    } else {
      t.SetField("LABELS", text(EditLabel->text()));
    }
    t.Post();
  }

  DeleteTable(exchange::kSoundTable);
  for (int b = 1; b <= 8; ++b) {
    t.Append();
    t.SetField("NUM", b);
    t.SetField("OCTIVEBANDS", text(Edit(kBLWEdits, b - 1)->text()));
    if (b <= 5) {
      t.SetField("PERCWOV", text(Edit(kWOVEdits, b - 1)->text()));
      t.SetField("CORRFACT", text(Edit(kCorrectionEdits, b - 1)->text()));
    }
    if (b == 1) {
      t.SetField("SOUNDDIA",
                 ShownOrTyped(inhouse::ShownNumber(EditSoundBaseDia), EditSoundBaseDia->text()));
      t.SetField("SOUNDRPM", text(EditSoundBaseRPM->text()));
    }
    t.Post();
  }

  DeleteTable(exchange::kDerateTable);
  for (int c = 0; c < DerateTable::kMetals && AfterZero(FanTempDerateTable->Cell(c, 0)); ++c) {
    t.Append();
    t.SetField("NUM", c + 1);
    if (c == 0) t.SetField("FAMILY", text(EditFanFamilyDescription->text()));
    t.SetField("METAL", text(StringGrid1->Cell(c, 0)));
    for (int r = 0; r < DerateTable::kRows; ++r) {
      t.SetField(exchange::kFactorColumns[r],
                 NumberCell(FanTempDerateTable->CellValue(c, r), FanTempDerateTable->Cell(c, r)));
    }
    t.Post();
  }
  t.Commit();
  t.Close();
}
