/*
 * Fills the type and size lists from the shared fan database. The walks rely on a position that
 * the database keeps between GetFan and NextFan, so no other lookup may come in the middle of one.
 */
#include "inhouse/FanLists.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/FanDBF.h"
#include "engine/FanRecord.h"
#include "engine/FixedText.h"
#include "output/GlobalObjects.h"
#include "platform/qt/ScreenText.h"
#include "platform/qt/SizeList.h"

namespace inhouse {

// Just neighbouring records are compared: A, A, B gives A, B, but A, B, A would list A twice. The
// isEmpty test lets a blank first name through, as last also starts blank.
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
  // An empty list selects nothing, a name that still exists stays selected, and otherwise the
  // first is taken.
  names->setCurrentIndex(names->count() == 0 ? -1 : kept >= 0 ? kept : 0);
}

void RefillSizes(platform::qt::SizeList* sizes, const QString& typeName) {
  const QSignalBlocker quiet(sizes);
  // One walk along the type: looking each size up by its index would walk the list again for
  // every size.
  std::vector<std::uint16_t> found;
  const std::string name = platform::qt::TextBytes(typeName);
  // The walk ends at the first record of another type, so a type's records must stand together.
  for (const FanRecord* r = FanOfType(typeName, 0); r && FixedText(r->TypeName) == name;
       r = fanDBF->NextFan())
    found.push_back(r->Size);
  sizes->Sizes()->SetSizes(std::move(found));
  if (sizes->count() > 0) sizes->setCurrentRow(0);
}

}  // namespace inhouse
