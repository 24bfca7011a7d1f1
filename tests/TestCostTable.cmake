# The rough cost of each long test: seconds of a sanitized run on two processors. ctest times
# each run and orders the next by those times; these figures order a first run, longest first,
# so that on few processors no long test is left to run alone at the end. Read by ctest for the
# tests of the programs' lists (TestCosts.cmake) and by tests/CMakeLists.txt for those it adds
# itself, which ctest lists only after the files it reads.
set(drovan_costs
  "^CurveLabelPlaces\\.EveryTypeShapeAndClickSweep" 125
  "^CurveLabelPlaces\\.ClosurePercentsBesideTheirOwnCurves" 115
  "^CrowdedChartLabels\\.OrdinaryDutiesSweep$" 60
  "^FanCurveWindowOutput\\.TallWindowLabelsKeepOffEveryStrokeOnEverySurface$" 58
  "^CurvePageChart\\.LabelsKeepOffTheSystemCurveOnEverySurface$" 54
  "^Exchange\\.(AWorkbookKeeps|PartsOfAnySize)" 50
  "^PageSweep\\.(RadialBladeBeltDrive|HotGasRadialTipMetric|TypeJBeltDriveMetric)OnScreen$" 35
  "^TestsThatDependOnTheUserPassForAnOrdinaryUser$" 40
  "^CurveLabelPlaces\\.FanCurveWindowAtEveryShape$" 34
  "^MainWindowWalk" 25
  "^EveryWindowOnScreen\\.OpensInsideItsScreenAndStaysWhereItOpened$" 27
  "^SideAnnotationDrawings/NoOfferedDrawing\\." 15
  "^ToolsTest\\.PrintedRangedCurves" 23
  "^FanCurveWindowOutput\\." 20
  "^SheetInk\\.FindsWhatThePlainSearchFindsOnSheetsPlacedApart$" 22
  "^TestRunCheck$" 19
  "^ProgramResultsCleared\\." 16
  "^CurveLabelPlaces\\." 15
  "^PageSweep\\..*OnScreen$" 12
  "^FanCurveWindowSize\\.AClickAnywhereLeavesTheWindowsSizeAlone$" 12
  "^EveryFanType/FigureSweep\\." 12
  "^WindowPlacement\\.TheFanCurveWindowAndTheUnitsFitWithTheirFrames$" 11
  "^Sample/SampleExchangeShard\\." 11
  "^Figures/AbsurdTestPoints\\." 9
  "^Exchange\\.(ACellPastTheLimits|ALargeWorkbook|AHostileWorkbook)" 9
  "^DimensionTables\\.Sweep" 8
  "^PageSweep\\." 6
  "^(HousingDrawingSweep|OfferedSweepCases|SideSweep|SideLevelSweep|SideAnnotationSheets)\\." 6
  "^(ProgramExit|ExitTest|ProjectFileTest|RangedCurvesTest|ConditionsFigures)\\." 5
  "^FullDataBase\\." 5
  "^(PdfPages|ResultPages|ResultPagesProgram|ResultPagesLayout|ConditionsRoundTrip)\\." 4
  "^(PageWarnings|Arr348Drawings|SampleDatabase|SideAnnotationDrawings)\\." 3
  "^Slices/OfferedSweep\\." 3)

# The cost of the test named, where the table gives one.
function(drovan_cost test)
  set(pairs ${drovan_costs})
  while(pairs)
    list(POP_FRONT pairs pattern cost)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
endfunction()
