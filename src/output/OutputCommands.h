#pragma once
// Print and clipboard routines of the result pages: each sets the printer's orientation, shows
// the print dialog when asked (Cancel prints nothing), sends its job(s) with the renderer on
// the printer's canvas, or draws the page into a 24-bit bitmap for the clipboard.
#include <filesystem>

#include "output/PageContext.h"
#include "output/ResultPages.h"

namespace output {

// Returns false when the print dialog was cancelled. ctx.printedLandscape is updated. The
// Curve, Proposal and Sound pages print and copy nothing without a selected solution.
bool PrintSelectionsPage(bool dialogWanted, PageContext& ctx);
bool PrintProposalPage(bool dialogWanted, PageContext& ctx);
bool PrintSoundPage(bool dialogWanted, PageContext& ctx);
// One job of up to 27 stored fans, otherwise two jobs.
bool PrintSchedulePage(bool dialogWanted, PageContext& ctx);
// One job per copy asked for in the dialog (1 without it).
bool PrintCurvePage(bool dialogWanted, CurvePageState& state, PageContext& ctx);

void CopySelectionsPage(PageContext& ctx);
void CopyProposalPage(PageContext& ctx);
void CopySoundPage(PageContext& ctx);
// paintBoxWidth x trunc(1.1 x paintBoxHeight).
void CopyCurvePage(int paintBoxWidth, int paintBoxHeight, CurvePageState& state,
                   PageContext& ctx);

// The open dialog in the PDF folder; the chosen file is opened with the desktop's default
// viewer. Returns the chosen file, empty when cancelled.
std::string OpenPdfReader(const std::filesystem::path& pdfFolder);

}  // namespace output
