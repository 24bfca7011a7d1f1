#pragma once
// The type-name and size lists of the database windows. A record is named by its type's text
// and its index within the type, and resolved anew from fanDBF whenever it is needed.
#include <QString>
#include <QStringList>

class QComboBox;
struct FanRecord;
namespace platform::qt {
class SizeList;
}

namespace inhouse {

// The type names of fanDBF in list order, a name added only when it differs from the last one.
QStringList FanTypeNames();
// The index-th record of the type (sizes ascending), or null; places the fan cursor on it.
FanRecord* FanOfType(const QString& typeName, int index);

// Refills the name list; selects the name that was selected before when it is still there,
// else the first. Emits no change.
void RefillTypeNames(QComboBox* names);
// Refills the size list with the sizes of the selected type and selects the first. Emits no
// change.
void RefillSizes(platform::qt::SizeList* sizes, const QString& typeName);

}  // namespace inhouse
