#pragma once
// The fan database windows, created once each at start-up and reached through these pointers;
// a window not built yet stays null.
class TFormDataBaseView;
class TFormNewFan;
class TFormPrintDataBase;
class TFormRangedCurves;
class TFormDatabaseGraph;
class TFormTableGenerator;

extern TFormDataBaseView* FormDataBaseView;
extern TFormNewFan* FormNewFan;
extern TFormPrintDataBase* FormPrintDataBase;
extern TFormRangedCurves* FormRangedCurves;
extern TFormDatabaseGraph* FormDatabaseGraph;
extern TFormTableGenerator* FormTableGenerator;
