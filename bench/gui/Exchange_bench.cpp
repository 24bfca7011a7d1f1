// The spreadsheet exchange of the fan database editor: export of a sample fan, import of its
// workbook, and import of a workbook whose "Performance Specs" sheet runs on for 200,000 rows
// and for every row a sheet can have (1,048,568 below the used ones), and imports after an
// earlier run left rows in the exchange tables.
// Target: every export and import of a legal workbook under 2 s, the long ones too; leftover
// rows add no more than 50 ms, however many.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "../../tests/gui/ExchangeWorkbookBuilder.h"
#include "../LargeDatabase.h"
#include "OffscreenMain.h"
#include "engine/FanDBF.h"
#include "inhouse/DataBaseMain.h"
#include "output/GlobalObjects.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/TableCursor.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Handler.h"

namespace {

namespace fs = std::filesystem;

// The sample database, its editor, and file dialogs that answer with one path.
class ExchangeWorld {
 public:
  ExchangeWorld() : file_(benchdb::SampleContents(), "exchange"), db_(file_.Dir()) {
    saved_ = fanDBF;
    fanDBF = &db_;
    platform::qt::DesktopHooks hooks;
    hooks.saveFileDialog = [this](const platform::qt::FileDialogRequest&) {
      return std::optional<QString>(QString::fromStdString(answer.string()));
    };
    hooks.openFileDialog = hooks.saveFileDialog;
    hooks_.emplace(hooks);
    view.emplace();
    view->FillFanNames(nullptr);
  }
  ~ExchangeWorld() {
    view.reset();
    hooks_.reset();
    fanDBF = saved_;
  }
  fs::path Folder() const { return file_.Dir(); }
  bool Quiet() const { return messages.Texts().empty(); }
  std::string Refusal() const { return Quiet() ? std::string() : messages.Texts().front(); }

  fs::path answer;
  std::optional<TFormDataBaseView> view;

 private:
  benchdb::TempDatabase file_;
  FanDBF db_;
  FanDBF* saved_ = nullptr;
  platform::MessageRecorder messages;
  std::optional<platform::qt::ScopedDesktopHooks> hooks_;
};

void BM_ExchangeExport(benchmark::State& state) {
  ExchangeWorld world;
  world.answer = world.Folder() / "fan.xlsx";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(world.answer);
    state.ResumeTiming();
    platform::qt::RunHandler([&] { world.view->ExportButtonClick(); });
  }
  if (!world.Quiet()) state.SkipWithError("the export was refused");
  state.SetLabel("target: under 2 s");
}
BENCHMARK(BM_ExchangeExport)->Unit(benchmark::kMillisecond);

void BM_ExchangeImport(benchmark::State& state) {
  ExchangeWorld world;
  world.answer = world.Folder() / "fan.xlsx";
  platform::qt::RunHandler([&] { world.view->ExportButtonClick(); });
  for (auto _ : state) platform::qt::RunHandler([&] { world.view->ImportButtonClick(); });
  if (!world.Quiet()) state.SkipWithError("the import was refused");
  state.SetLabel("target: under 2 s");
}
BENCHMARK(BM_ExchangeImport)->Unit(benchmark::kMillisecond);

void BM_ExchangeImportLongSheet(benchmark::State& state) {
  ExchangeWorld world;
  auto sheets = exchangetest::ValidFan();
  exchangetest::SheetCells& specs = sheets["Performance Specs"];
  const auto extra = static_cast<std::size_t>(state.range(0));
  specs.resize(specs.size() + extra, {"#7"});
  exchangetest::WorkbookBuilder book;
  book.references = false;  // the shortest rows, so that the sheet stays within its limit
  for (const auto& [name, rows] : sheets) book.Sheet(name, rows);
  world.answer = world.Folder() / "long.xlsx";
  book.Save(world.answer);
  for (auto _ : state) platform::qt::RunHandler([&] { world.view->ImportButtonClick(); });
  if (!world.Quiet()) state.SkipWithError(world.Refusal().c_str());
  state.SetLabel("target: under 2 s");
}
BENCHMARK(BM_ExchangeImportLongSheet)
    ->Arg(200'000)
    ->Arg(1'048'568)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Rows an earlier run left in the exchange tables (here "Sound Input") go before the import
// fills them: their cost stays the same whatever their number, as one statement empties a table.
// Emptied row by row, the 200,000 rows would cost seconds.
void BM_ExchangeImportAfterLeftoverRows(benchmark::State& state) {
  ExchangeWorld world;
  world.answer = world.Folder() / "fan.xlsx";
  platform::qt::RunHandler([&] { world.view->ExportButtonClick(); });
  const fs::path database = world.Folder() / "Excel.mdb";
  for (auto _ : state) {
    state.PauseTiming();
    {
      platform::TableCursor table;
      table.Open(database, "Sound Input", platform::TableCursor::Mode::ReadWrite);
      table.StartTransaction();
      for (int64_t n = 0; n < state.range(0); ++n) {
        table.Append();
        table.SetField("NUM", static_cast<long long>(n + 1));
        table.Post();
      }
      table.Commit();
    }
    state.ResumeTiming();
    platform::qt::RunHandler([&] { world.view->ImportButtonClick(); });
  }
  if (!world.Quiet()) state.SkipWithError(world.Refusal().c_str());
  state.SetLabel("target: within 50 ms of the import without leftover rows");
}
BENCHMARK(BM_ExchangeImportAfterLeftoverRows)
    ->Arg(0)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
