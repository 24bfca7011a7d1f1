#pragma once
// The fan name and size lists of the database windows, filled from fanDBF: a size's row in the
// size list is its record's index within its type.
#include <QString>

class QComboBox;
class QListWidget;
struct FanRecord;

namespace inhouse {

// The type names in list order, each added when it differs from the last one added.
void FillFanNames(QComboBox* names);
// The sizes of the type name, in list order.
void FillFanSizes(QListWidget* sizes, const QString& name);
// The record of the type name at the size-list row, or null; places the fan cursor on it.
FanRecord* ListedFan(const QString& name, int row);

}  // namespace inhouse
