/*
 * Settles the output file of a PDF command and then has the shared pdfFanCurves object write the
 * page. MakeResultPagePdf hands ChooseFile a callback, so the accessory flags reach that object
 * with every confirmed name, even one the user then declines to replace. The selected row is
 * copied and WritePDF called only once a file is settled.
 */
#include "output/PdfFileDialog.h"

#include <QString>
#include <system_error>

#include "engine/FindSolution.h"
#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
#include "output/PageContext.h"
#include "output/ResultPages.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Desktop.h"

namespace pdffile {

std::optional<std::string> ChooseFile(const std::filesystem::path& folder,
                                      const std::function<void(const std::string&)>& confirmed) {
  platform::qt::FileDialogRequest request;
  request.folder = QString::fromStdString(folder.string());
  request.fileName = QString();
  request.filter = QString::fromLatin1(kFilter);
  for (;;) {
    const std::optional<QString> chosen = platform::qt::Desktop().saveFileDialog(request);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    const std::string name = chosen->toStdString();
    if (confirmed) confirmed(name);
    // The result is left in outputFileName, so the check below looks for the name that will really
    // be written: "duty" may be free while "duty.PDF" exists. The extension's letters are passed
    // last to first.
    pdfFanCurves->AddExtension(name, 'F', 'D', 'P');
    const std::string& file = pdfFanCurves->outputFileName;
    // With an error code exists does not throw; a query that fails gives false, and the name is
    // accepted without a question.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) &&
        platform::ShowMessage("File already exists! Do you want to replace it?", "File Error",
                              platform::Buttons::YesNo) != platform::Answer::Yes) {
      continue;
    }
    return file;
  }
}

void ReportWriteError(const std::string& reason) {
  // The reason names the file.
  platform::ShowMessage("The PDF file could not be written.\n" + reason, "File Error");
}

std::string MakeResultPagePdf(const std::filesystem::path& folder, const PageContext& window,
                              bool vivCurvesOn,
                              const std::function<void(const std::string&)>& confirmed,
                              const std::function<void()>& beforeWriting, bool* written) {
  // Set before the early returns, so a missing solution or a cancelled dialog also reads as not
  // written.
  if (written) *written = false;
  const int kind = pdfFanCurves->outputKind;
  const bool needsSolution =
      kind == OutputCurve || kind == OutputProposal || kind == OutputSound;
  if (needsSolution && SelectedSolution() == nullptr) return {};
  const std::optional<std::string> file = ChooseFile(folder, [&](const std::string& name) {
    for (std::size_t i = 0; i < pdfFanCurves->accessoryFlags.size(); ++i) {
      pdfFanCurves->accessoryFlags[i] = window.accessories[i] ? 1 : 0;
    }
    if (confirmed) confirmed(name);
  });
  if (!file) return {};
  if (beforeWriting) beforeWriting();
  // Without a search object the row falls back to 0.
  pdfFanCurves->selectedRow = findSolution ? findSolution->SelectedIndex : 0;
  std::string error;
  const bool ok = pdfFanCurves->WritePDF(window, vivCurvesOn, *file, &error);
  if (!ok) ReportWriteError(error);
  if (written) *written = ok;
  return *file;
}

}  // namespace pdffile
