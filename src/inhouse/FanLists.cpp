#include "inhouse/FanLists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <string>

#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "output/GlobalObjects.h"
#include "platform/qt/ScreenText.h"

namespace inhouse {

QStringList FanTypeNames() {
  QStringList names;
  std::string last;
  for (FanRecord* r = fanDBF ? fanDBF->GetFan(nullptr, 0) : nullptr; r; r = fanDBF->NextFan()) {
    const std::string name = FixedText(r->TypeName);
    if (!names.isEmpty() && name == last) continue;
    names.append(platform::qt::ScreenText(name));
    last = name;
  }
  return names;
}

FanRecord* FanOfType(const QString& typeName, int index) {
  if (!fanDBF || index < 0) return nullptr;
  const std::string name = platform::qt::TextBytes(typeName);
  return fanDBF->GetFan(name.c_str(), index);
}

void RefillTypeNames(QComboBox* names) {
  const QString previous = names->currentText();
  const QSignalBlocker quiet(names);
  names->clear();
  names->addItems(FanTypeNames());
  const int kept = names->findText(previous);
  names->setCurrentIndex(names->count() == 0 ? -1 : kept >= 0 ? kept : 0);
}

void RefillSizes(QListWidget* sizes, const QString& typeName) {
  const QSignalBlocker quiet(sizes);
  sizes->clear();
  // One walk along the type: looking each size up by its index would walk the list again for
  // every size.
  QStringList texts;
  const std::string name = platform::qt::TextBytes(typeName);
  for (const FanRecord* r = FanOfType(typeName, 0); r && FixedText(r->TypeName) == name;
       r = fanDBF->NextFan())
    texts.append(QString::number(r->Size));
  sizes->addItems(texts);
  if (sizes->count() > 0) sizes->setCurrentRow(0);
}

}  // namespace inhouse
