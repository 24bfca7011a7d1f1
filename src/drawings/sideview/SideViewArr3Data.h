#pragma once
// Sketch data of the Arrangement 3d and 3s side views, page points from the view origin. Large
// sizes stand on the drawing's floor B, small sizes on the fixed floor; the Up Blast and Down
// Blast housing lines are drawn as given, the other angles' lines are drafted to their counts.
#include "drawings/housing/HousingScrollOutlines.h"
#include "drawings/sideview/SideCase.h"

namespace sideview {

// The case tables keep one case to a row.
// clang-format off

inline constexpr double kArr3SmallFloor = -112.46;
// Where the short upright line in the outlet opening stands, as a part of the side plate's
// distance from the centre line (as in the drawn Top Horizontal opening).
inline constexpr double kUprightShare = 2.34 / 27.60;

// ---- 3d ----------------------------------------------------------------------------------------
inline constexpr double kArr3dPlate = 71.54, kArr3dEdge = 76.54, kArr3dWidth = 153.07;
inline constexpr double kArr3dUprights[] = {-32.8, 32.8};
inline constexpr LevelSegment kArr3dUpBlast[] = {
    {{-kArr3dEdge, {79.5}}, {kArr3dEdge, {79.5}}},
    {{-kArr3dPlate, {-86.22}}, {kArr3dPlate, {-86.22}}},
    {{-kArr3dPlate, OnFloor(0)}, {-kArr3dPlate, {74.97}}},
    {{kArr3dPlate, OnFloor(0)}, {kArr3dPlate, {74.97}}},
};

constexpr Element Arr3dRect(Y r, double h) { return OutletRect(-kArr3dEdge, r, kArr3dWidth, h); }
constexpr Element Arr3dQuad(Y low, double high) { return PlateQuad(kArr3dPlate, low, {high}); }
constexpr Element Floor3(int count) { return DraftedSegments(count, OnFloor(0)); }
constexpr Element Fixed3(int count) { return DraftedSegments(count, {kArr3SmallFloor}); }

// angle, sizes, elements, count, top, bottom (large), bottom (small), a, b, plate top, back
inline constexpr ViewCase kArr3dCases[] = {
    {0, Sizes::Both, {Arr3dRect({74.97}, 5), GivenSegments(kArr3dUpBlast)}, 2, 85.2, OnFloor(0),
     -117.5, 89.2, -105.5, 73.54, kArr3dPlate},
    {45, Sizes::Both, {Arr3dRect({51.91}, 82.5), Floor3(13)}, 2, 139.6, OnFloor(0), -117.5, 89.2,
     -105.5, 88.25, kArr3dEdge},
    {90, Sizes::Both, {Arr3dRect({-6.09}, 116.21), Floor3(11)}, 2, 115.3, OnFloor(0), -117.5,
     89.2, -105.5, 102.12, kArr3dEdge},
    {135, Sizes::Both, {Arr3dRect({-75.58}, 82.5), Floor3(14)}, 2, 84.1, OnFloor(0), -117.5,
     89.2, -105.5, 80, kArr3dPlate},
    {180, Sizes::Both,
     {Arr3dRect(OnFloor(0), 5), CrossLine({-kArr3dEdge, OnFloor(0.47)}, {kArr3dEdge, OnFloor(0.47)}),
      Arr3dQuad(OnFloor(5), 86.38)},
     3, 91.6, OnFloor(0), -117.5, 89.2, -105.5, 70, kArr3dPlate},
    {270, Sizes::Both, {Arr3dRect({-112.31}, 116.21), Arr3dQuad({3.91}, 78.88), Fixed3(8)}, 3,
     84.1, {-117.5}, -117.5, -89.2, 105.5, 54, kArr3dPlate},
    {315, Sizes::Both, {Arr3dRect({-21.65}, 82.17), Arr3dQuad({60.86}, 75.13), Fixed3(13)}, 3,
     80.4, {-117.5}, -117.5, -89.2, 105.5, 50, kArr3dEdge},
};

// ---- 3s ----------------------------------------------------------------------------------------
inline constexpr double kArr3sPlate = 39.86, kArr3sEdge = 45.36, kArr3sWidth = 90.72;
inline constexpr double kArr3sUprights[] = {kUprightShare * kArr3sPlate};
inline constexpr LevelSegment kArr3sUpBlast[] = {
    {{-kArr3sEdge, {79.46}}, {kArr3sEdge, {79.46}}},
    {{-kArr3sPlate, {-86.35}}, {kArr3sPlate, {-86.35}}},
    {{-kArr3sPlate, OnFloor(0)}, {-kArr3sPlate, {74.47}}},
    {{kArr3sPlate, OnFloor(0)}, {kArr3sPlate, {74.47}}},
};

constexpr Element Arr3sRect(Y r, double h) { return OutletRect(-kArr3sEdge, r, kArr3sWidth, h); }
constexpr Element Arr3sQuad(Y low, double high) { return PlateQuad(kArr3sPlate, low, {high}); }

inline constexpr ViewCase kArr3sCases[] = {
    {0, Sizes::Both, {Arr3sRect({74.47}, 5.5), GivenSegments(kArr3sUpBlast)}, 2, 85.5,
     OnFloor(0), -118.2, 81.7, -60.7, 73, kArr3sPlate},
    {45, Sizes::Both, {Arr3sRect({52.29}, 82.5), Floor3(12)}, 2, 144.8, OnFloor(0), -123.6, 63.5,
     -85.4, 88, kArr3sEdge},
    {90, Sizes::Both, {Arr3sRect({-6.09}, 116.21), Floor3(10)}, 2, 127.2, OnFloor(0), -129, 66.2,
     -89.1, 88, kArr3sEdge},
    {135, Sizes::Both, {Arr3sRect({-77.889}, 84.81), Floor3(14)}, 2, 105, OnFloor(0), -120, 66.2,
     -89.1, 73, kArr3sPlate},
    {180, Sizes::Both,
     {Arr3sRect(OnFloor(0), 6), CrossLine({-kArr3sEdge, OnFloor(0.56)}, {kArr3sEdge, OnFloor(0.56)}),
      Arr3sQuad(OnFloor(6), 86.4)},
     3, 92.1, OnFloor(0), -114, 66.2, -89.1, 70, kArr3sPlate},
    {270, Sizes::Both, {Arr3sRect({-110.12}, 116.21), Arr3sQuad({6.09}, 78.88), Floor3(9)}, 3, 95,
     OnFloor(0), -114.4, -69, 92.8, 73, kArr3sPlate},
    {315, Sizes::Both, {Arr3sRect({-24.39}, 91.05), Arr3sQuad({66.67}, 75.15), Floor3(12)}, 3,
     87, OnFloor(0), -129, -66, 89, 73, kArr3sPlate},
};

inline constexpr HousingFrame kArr3dFrame{kArr3dPlate, kArr3dEdge, 5, 79.97 - 79.5,
                                          kArr3dUprights, true, &Arr3Outline};
inline constexpr HousingFrame kArr3sFrame{kArr3sPlate, kArr3sEdge, 5.5, 79.97 - 79.46,
                                          kArr3sUprights, true, &Arr3Outline};

// clang-format on

}  // namespace sideview
