/*
 * Sends the result pages to the printer or the clipboard, and opens a PDF the user picks. A print
 * routine prepares the printer first and only then runs its jobs, because the dialog may change
 * the orientation and page size that the drawing depends on. The copy routines hand the same page
 * renderers a bitmap's canvas and pixel sizes instead of a share of the printed page.
 */
#include "output/OutputCommands.h"

#include <QPrinter>

#include "engine/Schedule.h"
#include "output/DrawText.h"
#include "output/GlobalObjects.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Desktop.h"

using drawtext::Trunc;
using platform::qt::Canvas;

namespace output {

namespace {

constexpr const char* kPdfFilter = "PDF files (*.pdf)|*.PDF";

// Orientation, dialog and the printer's font colour; false when the dialog was cancelled.
bool PreparePrinter(QPrinter& printer, bool landscape, bool dialogWanted) {
  // Set ahead of the dialog, so that a different choice made there is not overwritten.
  platform::qt::SetLandscape(printer, landscape);
  if (dialogWanted && !platform::qt::Desktop().printDialog(printer)) return false;
  return true;
}

// One job drawing with draw(canvas, pageWidth, pageHeight).
template <typename Draw>
void RunJob(QPrinter& printer, Draw&& draw) {
  // draw finishes before End(), so the callers' lambdas can capture their locals by reference.
  platform::qt::PrintJob job(printer);
  Canvas& canvas = job.GetCanvas();
  canvas.font.color = Qt::black;
  draw(canvas, platform::qt::PageWidth(printer), platform::qt::PageHeight(printer));
  job.End();
}

}  // namespace

bool PrintSelectionsPage(bool dialogWanted, PageContext& ctx) {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!PreparePrinter(printer, true, dialogWanted)) return false;
  // Read back after the dialog, since the user may have turned the page there.
  ctx.printedLandscape = platform::qt::IsLandscape(printer);
  RunJob(printer, [&](Canvas& c, int pw, int ph) {
    // Sizes are shares of the page, so the layout follows the printer's resolution: 0.85 of a page
    // 3301 pixels wide is 2805.85, passed as 2805.
    DrawSelectionsPage(c, Trunc(0.85 * pw), Trunc(0.7 * ph), true, true, Trunc(0.08 * pw), ctx);
  });
  return true;
}

bool PrintProposalPage(bool dialogWanted, PageContext& ctx) {
  // Tested before the printer is touched, so no dialog appears. The false returned here looks the
  // same to the caller as a cancelled dialog.
  if (SelectedSolution() == nullptr) return false;
  QPrinter& printer = platform::qt::ThePrinter();
  if (!PreparePrinter(printer, false, dialogWanted)) return false;
  ctx.printedLandscape = platform::qt::IsLandscape(printer);
  RunJob(printer, [&](Canvas& c, int pw, int ph) {
    DrawProposalPage(c, Trunc(0.8 * pw), Trunc(0.95 * ph), true, true, Trunc(0.1 * pw), ctx);
  });
  return true;
}

bool PrintSoundPage(bool dialogWanted, PageContext& ctx) {
  if (SelectedSolution() == nullptr) return false;
  QPrinter& printer = platform::qt::ThePrinter();
  if (!PreparePrinter(printer, false, dialogWanted)) return false;
  RunJob(printer, [&](Canvas& c, int pw, int ph) {
    DrawSoundPage(c, Trunc(0.82 * pw), Trunc(0.9 * ph), true, true, ctx);
  });
  return true;
}

bool PrintSchedulePage(bool dialogWanted, PageContext& ctx) {
  QPrinter& printer = platform::qt::ThePrinter();
  if (!PreparePrinter(printer, false, dialogWanted)) return false;
  ctx.printedLandscape = platform::qt::IsLandscape(printer);
  // The count runs one ahead of the rows to print, so without a schedule the 1 gives a page with
  // no rows.
  const int n = schedule ? schedule->EntryCount : 1;
  auto page = [&](int number, int rows) {
    RunJob(printer, [&](Canvas& c, int pw, int ph) {
      DrawSchedulePage(c, Trunc(0.8 * pw), Trunc(0.9 * ph), true, Trunc(0.1 * pw), number, rows,
                       ctx);
    });
  };
  // An n of 28 puts 27 rows on a single page; 29 puts 27 on the first and 1 on the second. The
  // second page takes the whole remainder, as there is no third.
  if (n < 29) {
    page(1, std::max(0, n - 1));
  } else {
    page(1, 27);
    page(2, n - 28);
  }
  return true;
}

bool PrintCurvePage(bool dialogWanted, CurvePageState& state, PageContext& ctx) {
  // With nothing found there is no chart to print.
  if (SelectedSolution() == nullptr || state.fan == nullptr) return false;
  QPrinter& printer = platform::qt::ThePrinter();
  if (!PreparePrinter(printer, true, dialogWanted)) return false;
  const int copies = dialogWanted ? platform::qt::TakeCopyCount(printer) : 1;
  // The loop below makes the copies, one full job each. Without the dialog, a count still set on
  // the printer would multiply the single job.
  if (!dialogWanted) printer.setCopyCount(1);
  ctx.printedLandscape = platform::qt::IsLandscape(printer);
  for (int copy = 0; copy < copies; ++copy) {
    RunJob(printer, [&](Canvas& c, int pw, int ph) {
      DrawCurvePage(c, CurveTarget::Printer, pw, ph, state, ctx);
    });
  }
  return true;
}

void CopySelectionsPage(PageContext& ctx) {
  platform::qt::CopyBitmapToClipboard(900, 650, [&](Canvas& c) {
    DrawSelectionsPage(c, 900, 525, true, false, 0, ctx);
  });
}

void CopyProposalPage(PageContext& ctx) {
  if (SelectedSolution() == nullptr) return;
  // Drawn for a height of 1199 on the 1100-pixel bitmap; the page ends at 0.9 of it.
  platform::qt::CopyBitmapToClipboard(775, 1100, [&](Canvas& c) {
    DrawProposalPage(c, 774, 1199, true, false, 0, ctx);
  });
}

void CopySoundPage(PageContext& ctx) {
  if (SelectedSolution() == nullptr) return;
  platform::qt::CopyBitmapToClipboard(600, 800, [&](Canvas& c) {
    DrawSoundPage(c, 525, 800, true, false, ctx);
  });
}

void CopyCurvePage(int paintBoxWidth, int paintBoxHeight, CurvePageState& state,
                   PageContext& ctx) {
  if (SelectedSolution() == nullptr || state.fan == nullptr) return;
  // For a box of 800 x 600 the bitmap is 800 x 660, while the renderer is still given 600 as the
  // height.
  platform::qt::CopyBitmapToClipboard(
      paintBoxWidth, Trunc(1.1 * paintBoxHeight), [&](Canvas& c) {
        DrawCurvePage(c, CurveTarget::Bitmap, paintBoxWidth, paintBoxHeight, state, ctx);
      });
}

std::string OpenPdfReader(const std::filesystem::path& pdfFolder) {
  platform::qt::FileDialogRequest request;
  request.folder = QString::fromStdString(pdfFolder.string());
  request.filter = kPdfFilter;
  const auto chosen = platform::qt::Desktop().openFileDialog(request);
  if (!chosen) return "";
  // A viewer that fails to start is not reported.
  platform::qt::Desktop().shellOpen(*chosen);
  // The path comes back encoded as UTF-8, which a caller must allow for when making a file path of
  // it again.
  return chosen->toStdString();
}

}  // namespace output
