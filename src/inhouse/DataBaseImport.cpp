// The spreadsheet import of the fan database editor: a workbook into the exchange tables, the
// tables into one new fan. Every table is read and checked before anything is added, so a
// workbook that cannot make a fan leaves the fan database as it was.
#include <sys/stat.h>

#include <QComboBox>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/FanDBF.h"
#include "inhouse/DataBaseExchange.h"
#include "inhouse/DataBaseMain.h"
#include "inhouse/InHouseControls.h"
#include "inhouse/core/ExchangeTables.h"
#include "output/GlobalObjects.h"
#include "platform/core/Convert.h"
#include "platform/core/DatabaseTrouble.h"
#include "platform/core/FileTrouble.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/WorkProgress.h"

namespace fs = std::filesystem;
using platform::FieldValue;
using platform::TableCursor;

namespace {

constexpr int kMaxPoints = 15;
constexpr int kBands = 8;

[[noreturn]] void RefuseAt(const std::string& sheet, int sheetRow, const std::string& what) {
  throw std::runtime_error("Sheet \"" + sheet + "\", row " + std::to_string(sheetRow) + ": " +
                           what);
}

// One row of one table, with the place a person finds it in the workbook.
class Row {
 public:
  Row(const TableCursor& cursor, std::string sheet, int sheetRow)
      : cursor_(cursor), sheet_(std::move(sheet)), sheetRow_(sheetRow) {}

  [[noreturn]] void Refuse(const std::string& what) const { RefuseAt(sheet_, sheetRow_, what); }

  // A text cell; an empty one reads as an empty text.
  QString Text(const char* column) const {
    return QString::fromStdString(cursor_.FieldByName(column).AsString());
  }

  // A text cell into a field of its full width, as the editor stores it; a longer text is
  // refused rather than cut.
  template <std::size_t N>
  void WholeText(char (&field)[N], const char* column) const {
    const QString text = Text(column);
    if (inhouse::TextBytes(text).size() > N) {
      Refuse("\"" + std::string(column) + "\" '" + text.toStdString() + "' is longer than " +
             std::to_string(N) + " characters.");
    }
    inhouse::StoreText(field, text);
  }

  double Number(const char* column) const {
    const FieldValue value = Value(column);
    double number = 0.0;
    try {
      number = value.AsFloat();
    } catch (const platform::ConvertError& error) {
      Refuse(error.what());
    }
    if (!std::isfinite(number)) Refuse(Quoted(value) + " is not a valid floating point value");
    return number;
  }

  // A single-precision field, as the workbook holds it: the display's rounding is for the
  // screen only, so a fan exported and imported again comes back as it was.
  float Single(const char* column) const {
    const double number = Number(column);
    if (std::fabs(number) > FLT_MAX) Refuse(Quoted(Value(column)) + " is too large");
    return static_cast<float>(number);
  }

  template <typename T>
  T Integer(const char* column) const {
    const FieldValue value = Value(column);
    long long number = 0;
    try {
      number = value.AsInteger();
    } catch (const platform::ConvertError& error) {
      Refuse(error.what());
    }
    if (number < static_cast<long long>(std::numeric_limits<T>::min()) ||
        number > static_cast<long long>(std::numeric_limits<T>::max())) {
      Refuse(Quoted(value) + " is not a valid integer value");
    }
    return static_cast<T>(number);
  }

 private:
  FieldValue Value(const char* column) const {
    FieldValue value = cursor_.FieldByName(column);
    if (value.IsNull()) Refuse(std::string("\"") + column + "\" is empty.");
    return value;
  }
  static std::string Quoted(const FieldValue& value) { return "'" + value.AsString() + "'"; }

  const TableCursor& cursor_;
  std::string sheet_;
  int sheetRow_;
};

// Walks a table's rows with their workbook rows.
class Sheet {
 public:
  Sheet(TableCursor& cursor, const platform::qt::SheetRows& rows, const char* table)
      : cursor_(cursor), table_(table) {
    cursor_.SelectTable(table);
    if (const auto found = rows.find(table); found != rows.end()) rows_ = found->second;
  }
  int Count() const { return cursor_.RecordCount(); }
  // The row at position i (the cursor is moved there; forward steps are cheap).
  Row At(int i) {
    if (i < position_) {
      cursor_.First();
      position_ = 0;
    }
    for (; position_ < i; ++position_) cursor_.Next();
    return Row(cursor_, table_, SheetRow(i));
  }
  int SheetRow(int i) const {
    return static_cast<std::size_t>(i) < rows_.size() ? rows_[static_cast<std::size_t>(i)] : i + 2;
  }
  [[noreturn]] void Refuse(const std::string& what) const {
    throw std::runtime_error("Sheet \"" + table_ + "\": " + what);
  }
  [[noreturn]] void RefuseRow(int sheetRow, const std::string& what) const {
    RefuseAt(table_, sheetRow, what);
  }

 private:
  TableCursor& cursor_;
  std::string table_;
  std::vector<int> rows_;
  int position_ = 0;
};

// Test points, base speed, name and size; the wide-open volume from the last two points.
void ReadTestPoints(Sheet sheet, FanRecord& rec) {
  const int count = sheet.Count();
  if (count > kMaxPoints) sheet.At(kMaxPoints).Refuse("a fan has at most 15 test points.");
  if (count < 2) sheet.Refuse("a fan needs at least two test points.");
  {
    const Row first = sheet.At(0);
    const QString type = first.Text("TYPE").trimmed();
    if (type.isEmpty()) first.Refuse("\"TYPE\" is empty.");
    inhouse::StoreText(rec.TypeName, type, sizeof rec.TypeName - 1);
    const std::string size = first.Text("SIZE").toStdString();
    try {
      rec.Size = inhouse::FitInteger<uint16_t>(size, platform::StrToInt(size));
    } catch (const platform::ConvertError&) {
      first.Refuse("'" + size + "' is not a valid fan size.");
    }
  }
  double percent[kMaxPoints + 1] = {};
  int rowOf[kMaxPoints + 1] = {};
  for (int i = 0; i < count; ++i) {
    const Row row = sheet.At(i);
    const int n = row.Integer<int>("NUM");
    if (n < 1 || n > kMaxPoints) row.Refuse("\"NUM\" " + std::to_string(n) + " is not 1 to 15.");
    if (rowOf[n] != 0) row.Refuse("\"NUM\" " + std::to_string(n) + " appears twice.");
    rowOf[n] = sheet.SheetRow(i);
    rec.FlowRate[n - 1] = row.Integer<uint32_t>("FLOWRATE");
    rec.TestRPM[n - 1] = row.Integer<uint16_t>("RPM");
    rec.TestSP[n - 1] = row.Single("SP");
    rec.TestBHP[n - 1] = row.Single("BHP");
    percent[n] = row.Number("PERCWOV");
    if (n == 1) rec.BaseRPM = row.Integer<uint32_t>("BASERPM");
  }
  // The points are numbered 1 to N, so N and N - 1 are the last two.
  const int last = count;
  const Row lastRow = sheet.At(last - 1);
  for (int n : {last, last - 1}) {
    if (rowOf[n] == 0) lastRow.Refuse("test point " + std::to_string(n) + " is missing.");
    if (rec.TestRPM[n - 1] == 0) {
      sheet.RefuseRow(rowOf[n], "test point " + std::to_string(n) + " has a speed of 0.");
    }
  }
  if (percent[last] == percent[last - 1]) {
    lastRow.Refuse("test points " + std::to_string(last - 1) + " and " + std::to_string(last) +
                   " have the same %WOV.");
  }
  const std::string problem = inhouse::TestPointProblem(rec);
  if (!problem.empty()) sheet.Refuse(problem);
  const double base = rec.BaseRPM;
  const double a = std::trunc(base / rec.TestRPM[last - 1] * rec.FlowRate[last - 1]);
  const double b = std::trunc(base / rec.TestRPM[last - 2] * rec.FlowRate[last - 2]);
  const double line = a - (percent[last] - 100.0) / (percent[last] - percent[last - 1]) * (a - b);
  // Points exported from a fan give back its wide-open volume exactly, but the division may
  // leave it a rounding error short of that whole number: such a result is not cut down.
  const double whole = std::round(line);
  const double wov =
      std::fabs(line - whole) <= 1e-9 * std::max(1.0, std::fabs(whole)) ? whole : std::trunc(line);
  if (!(wov >= 0.0 && wov <= std::numeric_limits<uint32_t>::max())) {
    lastRow.Refuse("the wide-open volume drawn from the last two points is out of range.");
  }
  rec.WOV = static_cast<uint32_t>(wov);
}

void ReadPerformance(Sheet sheet, FanRecord& rec) {
  // Fields of the packed record are assigned by name: their addresses may be unaligned.
  for (int i = 0; i < std::min(sheet.Count(), 7); ++i) {
    const Row row = sheet.At(i);
    const int n = row.Integer<int>("NUM");
    switch (n) {
      case 1:
        rec.MinCFM = row.Integer<uint16_t>("CFMRANGE");
        rec.MinWidth = row.Integer<uint16_t>("WIDTHRANGE");
        rec.AllowEvase = row.Integer<uint8_t>("EVASE");
        rec.VIVTorque = row.Single("DATA");
        break;
      case 2:
        rec.MaxCFM = row.Integer<uint16_t>("CFMRANGE");
        rec.MaxWidth = row.Integer<uint16_t>("WIDTHRANGE");
        rec.OutletArea = row.Single("DATA");
        break;
      case 3:
        rec.InletArea = row.Single("DATA");
        break;
      case 4:
        rec.InletBoxArea = row.Single("DATA");
        break;
      case 5:
        rec.FanDiameter = row.Single("DATA");
        break;
      case 6:
        rec.Multiplier = row.Single("DATA");
        break;
      default:
        rec.Offset = row.Single("DATA");
        break;
    }
  }
}

void ReadRating(Sheet sheet, FanRecord& rec) {
  for (int i = 0; i < std::min(sheet.Count(), 6); ++i) {
    const Row row = sheet.At(i);
    const int k = row.Integer<int>("NUM");
    if (k < 1 || k > 5) {
      row.WholeText(rec.Label, "LABELS");
      continue;
    }
    if (!row.Text("LABELS").isEmpty()) row.WholeText(rec.Identifiers[k - 1], "LABELS");
    rec.FanRPM[k - 1] = row.Integer<uint16_t>("FANRPM");
    rec.WheelRPM[k - 1] = row.Integer<uint16_t>("WHEELRPM");
    rec.WR2[k - 1] = row.Single("WR2");
    rec.Weight[k - 1] = row.Single("WEIGHT");
  }
}

void ReadSound(Sheet sheet, FanRecord& rec) {
  for (int i = 0; i < std::min(sheet.Count(), kBands); ++i) {
    const Row row = sheet.At(i);
    const int b = row.Integer<int>("NUM");
    if (b < 1 || b > kBands) row.Refuse("\"NUM\" " + std::to_string(b) + " is not 1 to 8.");
    rec.BaseLW[b - 1] = row.Integer<uint16_t>("OCTIVEBANDS");
    if (b <= 5) {
      rec.PercentWOV[b - 1] = row.Integer<int16_t>("PERCWOV");
      rec.CorrectionFactor[b - 1] = row.Integer<int16_t>("CORRFACT");
    }
    if (b == 1) {
      rec.SoundBaseDia = row.Single("SOUNDDIA");
      rec.SoundBaseRPM = row.Integer<uint32_t>("SOUNDRPM");
    }
  }
}

void ReadDerate(Sheet sheet, DerateTable& table) {
  if (sheet.Count() > DerateTable::kMetals) {
    sheet.At(DerateTable::kMetals).Refuse("a fan has at most 8 metals.");
  }
  for (int i = 0; i < sheet.Count(); ++i) {
    const Row row = sheet.At(i);
    const int n = row.Integer<int>("NUM");
    const int c = n >= 1 && n <= 7 ? n - 1 : 7;
    for (int r = 0; r < DerateTable::kRows; ++r) {
      table.Factor[c][r] = row.Single(exchange::kFactorColumns[r]);
    }
    if (n == 1) inhouse::StoreText(table.Family, row.Text("FAMILY"));
    inhouse::StoreText(table.Metal[c], row.Text("METAL"), sizeof table.Metal[c] - 1);
  }
}

}  // namespace

namespace inhouse {

ImportedFan ReadExchangeTables(TableCursor& tables, const platform::qt::SheetRows& rows,
                               FanDBF& db) {
  ImportedFan fan;
  ReadTestPoints(Sheet(tables, rows, exchange::kTestPointsTable), fan.record);
  ReadPerformance(Sheet(tables, rows, exchange::kPerformanceTable), fan.record);
  ReadRating(Sheet(tables, rows, exchange::kRatingTable), fan.record);
  ReadSound(Sheet(tables, rows, exchange::kSoundTable), fan.record);
  Sheet derate(tables, rows, exchange::kDerateTable);
  const std::string name = FixedText(fan.record.TypeName);
  fan.newTable = db.GetDerateTable(name.c_str()) == nullptr;
  if (fan.newTable) {
    // One metal makes a whole table; a type that has none yet needs at least that one.
    if (derate.Count() < 1) derate.Refuse("a fan needs at least one metal.");
    std::memcpy(fan.table.Name, fan.record.TypeName, sizeof fan.table.Name);
    ReadDerate(derate, fan.table);
  }
  return fan;
}

}  // namespace inhouse

void TFormDataBaseView::ImportButtonClick() {
  if (!fanDBF) return;
  if (!fanDBF->HasRoomForFan()) {
    platform::ShowMessage(FanDBF::kFullText, FanDBF::kFullCaption);
    return;
  }
  exchangeDatabase_ = inhouse::ExchangeDatabase(*fanDBF);
  exchangeFolder = QString::fromStdString((fanDBF->DataFolder / "Excel").string());
  if (!ExcelTable) ExcelTable = std::make_unique<TableCursor>();
  ExcelTable->Close();
  ExcelTable->Open(exchangeDatabase_, exchange::kDerateTable, TableCursor::Mode::ReadWrite);
  const inhouse::ClosedAtExit closed(*ExcelTable);
  ExcelTable->StartTransaction();
  for (const char* table : {exchange::kDerateTable, exchange::kSoundTable, exchange::kRatingTable,
                            exchange::kPerformanceTable, exchange::kTestPointsTable}) {
    DeleteTable(table);
  }
  ExcelTable->Commit();
  ExcelTable->Close();

  platform::qt::FileDialogRequest request;
  request.folder = exchangeFolder;
  request.filter = QString::fromLatin1(inhouse::kWorkbookFilter);
  QString chosen;
  for (;;) {
    const std::optional<QString> answer = platform::qt::Desktop().openFileDialog(request);
    if (!answer) return;
    chosen = inhouse::WorkbookFileName(*answer);
    const fs::path file = chosen.toStdString();
    // Asked again, the dialog comes back in the folder the name was chosen in.
    request.folder = QFileInfo(chosen).absolutePath();
    // No file exists only where nothing is, not even a link. What is there and is no file is
    // named for what it is, a link to nothing too; what is there but can not be reached
    // (behind a folder the user may not enter, a loop of links) goes to the reader, which
    // names the cause.
    struct stat st{};
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) break;
      platform::ShowMessage("File does not exist!", "File Error");
      continue;
    }
    std::string trouble;
    if (::stat(file.c_str(), &st) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) break;
      trouble = platform::LinkToNothingTrouble(file, "a workbook");
    } else if (S_ISREG(st.st_mode)) {
      break;
    } else {
      trouble = platform::KindTrouble(st);
    }
    platform::ShowMessage(platform::QuotedName(file) + " " + trouble, "File Error");
  }
  workbookPath = chosen;
  // A sheet read and stored at a time, then the fan read and fitted.
  platform::qt::WorkProgress progress(QStringLiteral("Importing the workbook..."), 7,
                                      platform::qt::WorkProgress::Cancel::Offered);
  try {
    exchangeRows_ =
        inhouse::ExchangeConverter().Read(workbookPath.toStdString(), exchangeDatabase_);
    Timer1Timer();
  } catch (const platform::qt::WorkCancelled&) {
    // Cancelled before the fan was added: the fan data are as they were.
  }
}

void TFormDataBaseView::Timer1Timer() {
  if (!fanDBF) return;
  if (!ExcelTable) ExcelTable = std::make_unique<TableCursor>();
  ExcelTable->Close();
  ExcelTable->Open(exchangeDatabase_, exchange::kTestPointsTable, TableCursor::Mode::ReadOnly);
  const inhouse::ClosedAtExit closed(*ExcelTable);
  inhouse::ImportedFan fan = inhouse::ReadExchangeTables(*ExcelTable, exchangeRows_, *fanDBF);
  ExcelTable->Close();
  platform::qt::WorkProgress::StepCurrent();
  // The last moment a Cancel is taken: from here the fan goes in.
  platform::qt::WorkProgress::KeepGoing();
  // The record first: its smoothing fit is the last step that can fail.
  fanDBF->AddFan(fan.record, true);
  platform::qt::WorkProgress::StepCurrent();
  if (fan.newTable) fanDBF->AddDerateTable(fan.table);
  fanDBF->SetAltered();
  FillFanNames(&fan.record);
}
