#pragma once
// The fan database windows, reached through these pointers; each is made when first used.
#include "platform/qt/FormPointer.h"

class TFormDataBaseView;
class TFormNewFan;
class TFormPrintDataBase;
class TFormRangedCurves;
class TFormDatabaseGraph;
class TFormTableGenerator;

extern platform::qt::FormPointer<TFormDataBaseView> FormDataBaseView;
extern platform::qt::FormPointer<TFormNewFan> FormNewFan;
extern platform::qt::FormPointer<TFormPrintDataBase> FormPrintDataBase;
extern platform::qt::FormPointer<TFormRangedCurves> FormRangedCurves;
extern platform::qt::FormPointer<TFormDatabaseGraph> FormDatabaseGraph;
extern platform::qt::FormPointer<TFormTableGenerator> FormTableGenerator;
