#include "output/PdfFileDialog.h"

#include <QString>
#include <system_error>

#include "output/GlobalObjects.h"
#include "output/PDFFanCurves.h"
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
    pdfFanCurves->AddExtension(name, 'F', 'D', 'P');
    const std::string& file = pdfFanCurves->outputFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) &&
        platform::ShowMessage("File already exists! Do you want to replace it?", "File Error",
                              platform::Buttons::YesNo) != platform::Answer::Yes) {
      continue;
    }
    return file;
  }
}

void ReportWriteError(const std::string& fileName, const std::string& reason) {
  platform::ShowMessage("The PDF file " + fileName + " could not be written.\n" + reason,
                        "File Error");
}

}  // namespace pdffile
