#include "inhouse/FanLists.h"

#include <QComboBox>
#include <QListWidget>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "output/GlobalObjects.h"
#include "platform/qt/ScreenText.h"

namespace inhouse {

void FillFanNames(QComboBox* names) {
  names->clear();
  std::string last;
  bool first = true;
  for (FanRecord* r = fanDBF ? fanDBF->GetFan(nullptr, 0) : nullptr; r; r = fanDBF->NextFan()) {
    const std::string name = FixedText(r->TypeName);
    if (!first && name == last) continue;
    names->addItem(platform::qt::ScreenText(name));
    last = name;
    first = false;
  }
}

void FillFanSizes(QListWidget* sizes, const QString& name) {
  sizes->clear();
  for (int i = 0;; ++i) {
    const FanRecord* r = ListedFan(name, i);
    if (!r) break;
    sizes->addItem(QString::number(r->Size));
  }
}

FanRecord* ListedFan(const QString& name, int row) {
  if (!fanDBF || row < 0) return nullptr;
  const std::string bytes = platform::qt::TextBytes(name);
  return fanDBF->GetFan(bytes.c_str(), row);
}

}  // namespace inhouse
