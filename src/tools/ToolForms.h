#pragma once
// The engineering tool windows, created once each at start-up and reached through these
// pointers; a window not built yet stays null.
class TFormFanLaws;
class TFormSpeedTorque;
class TFormSpeedTorqueCurveGraph;
class TFormConversion;
class TFormAddConvFactors;
class TFormFanDescriptions;

extern TFormFanLaws* FormFanLaws;
extern TFormSpeedTorque* FormSpeedTorque;
extern TFormSpeedTorqueCurveGraph* FormSpeedTorqueCurveGraph;
extern TFormConversion* FormConversion;
extern TFormAddConvFactors* FormAddConvFactors;
extern TFormFanDescriptions* FormFanDescriptions;
