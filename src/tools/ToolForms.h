#pragma once
// The engineering tool windows, reached through these pointers; each is made when first used.
#include "platform/qt/FormPointer.h"

class TFormFanLaws;
class TFormSpeedTorque;
class TFormSpeedTorqueCurveGraph;
class TFormConversion;
class TFormAddConvFactors;
class TFormFanDescriptions;

extern platform::qt::FormPointer<TFormFanLaws> FormFanLaws;
extern platform::qt::FormPointer<TFormSpeedTorque> FormSpeedTorque;
extern platform::qt::FormPointer<TFormSpeedTorqueCurveGraph> FormSpeedTorqueCurveGraph;
extern platform::qt::FormPointer<TFormConversion> FormConversion;
extern platform::qt::FormPointer<TFormAddConvFactors> FormAddConvFactors;
extern platform::qt::FormPointer<TFormFanDescriptions> FormFanDescriptions;
