# Read by ctest after the test programs' lists of tests: each test gets its time limit, and the
# long tests start first (TestCostTable.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/TestCostTable.cmake)

# The sweeps: many drawings, pages, records, walks or megabytes through paths that shorter tests
# also take, checked for figures, layout, bytes and budgets. The test command runs them in both
# builds; the label lets a developer leave them out of a quick run of their own (`ctest -LE sweep`).
set(drovan_sweeps
  "^PageSweep\\."
  "^Slices/OfferedSweep\\."
  "^EveryFanType/FigureSweep\\."
  "^SheetInk\\."
  "^(HousingDrawingSweep|HousingSweep|SideSweep|SideLevelSweep|SideAnnotationSheets)\\."
  "^SideAnnotationDrawings/NoOfferedDrawing\\."
  "^DimensionTables\\.Sweep"
  "^Sample/SampleExchangeShard\\."
  "^MainWindowWalkReach\\."
  "^PdfPages\\.GermanNumericLocale"
  "^Exchange\\.(AWorkbookKeepsOnlyWhatTheImportUsesWithinItsBudget|AHostileWorkbook|PartsOfAnySize|ALargeWorkbook)"
  "^(ToolsTest\\.PrintedRangedCurvesKeep|Fixture\\.CurveLabelsKeepClear|ResultPagesProgram\\.FanCurveWindowLabelsKeepClear)"
  "^FanCurveWindowOutput\\."
  "^CrowdedChartLabels\\.OrdinaryDutiesSweep$"
  "^CurveLabelPlaces\\.EveryTypeShapeAndClickSweep"
  "^CurveLabelPlaces\\.ClosurePercentsBesideTheirOwnCurves"
  "^LegibleTexts\\.ProposalTagKeepsTheFloorOnEverySurface"
  "^WorkbookImport\\.MillionsOfEmptySharedStrings")
list(JOIN drovan_sweeps "|" drovan_sweep_pattern)

# The tests that get the build's long time limit; the others get its default one (both in
# seconds, from the TestLimits.cmake that tests/CMakeLists.txt writes for the build).
set(drovan_long_tests
  "^CrowdedChartLabels\\.OrdinaryDutiesSweep$"
  "^CurveLabelPlaces\\.EveryTypeShapeAndClickSweep"
  "^CurveLabelPlaces\\.ClosurePercentsBesideTheirOwnCurves"
  "^Exchange\\.(AWorkbookKeepsOnlyWhatTheImportUsesWithinItsBudget|PartsOfAnySize)"
  "^(MainWindowWalk_RapidCheck|MainWindowWalkReach|FanCurveWindowOutput)\\."
  "^PageSweep\\..*OnScreen$"
  "^CurvePageChart\\.LabelsKeepOffTheSystemCurveOnEverySurface$"
  "^EveryWindowOnScreen\\.OpensInsideItsScreenAndStaysWhereItOpened$")
list(JOIN drovan_long_tests "|" drovan_long_pattern)

# The tests under a real X server and window manager run alone: on busy processors the manager
# frames and places a window later than any wait a test can take for granted.
set(drovan_alone_pattern
  "^(WindowPlacement\\.(KeepsItsPlaceUnderAWindowManager|TheFanCurveWindowAndTheUnitsFitWithTheirFrames)|EveryWindowOnScreen\\.OpensInsideItsScreenAndStaysWhereItOpened)$")

get_cmake_property(drovan_variables VARIABLES)
foreach(list_name IN LISTS drovan_variables)
  if(NOT list_name MATCHES "_TESTS$")
    continue()
  endif()
  foreach(test IN LISTS ${list_name})
    if(test MATCHES "${drovan_sweep_pattern}")
      set_tests_properties("${test}" PROPERTIES LABELS sweep)
    endif()
    if(test MATCHES "${drovan_long_pattern}")
      set_tests_properties("${test}" PROPERTIES TIMEOUT ${drovan_long_limit})
    else()
      set_tests_properties("${test}" PROPERTIES TIMEOUT ${drovan_default_limit})
    endif()
    if(test MATCHES "${drovan_alone_pattern}")
      set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
    drovan_cost("${test}")
  endforeach()
endforeach()
