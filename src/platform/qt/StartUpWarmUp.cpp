#include "platform/qt/StartUpWarmUp.h"

#include <QImageReader>
#include <clocale>
#include <system_error>
#include <fontconfig/fontconfig.h>

namespace platform::qt {
namespace {

// Reads the configuration and the font caches. Fontconfig installs the configuration once, so
// the GUI thread's first font query finds it loaded. The thread parses numbers in the C locale
// whatever the program's locale is.
void ReadFontConfiguration() {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  if (c != nullptr) uselocale(c);
  FcInit();
  if (c != nullptr) {
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(c);
  }
}

}  // namespace

StartUpWarmUp::StartUpWarmUp() {
  // Without a thread the GUI thread does this work itself when it first needs it.
  try {
    fonts_ = std::thread(ReadFontConfiguration);
    // Asking for the formats loads every image-format plugin once, for every later reader.
    images_ = std::thread([] { QImageReader::supportedImageFormats(); });
  } catch (const std::system_error&) {
  }
}

StartUpWarmUp::~StartUpWarmUp() { Wait(); }

void StartUpWarmUp::Wait() {
  if (fonts_.joinable()) fonts_.join();
  if (images_.joinable()) images_.join();
}

}  // namespace platform::qt
