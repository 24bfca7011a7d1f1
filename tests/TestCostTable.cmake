# The rough cost of each long test: seconds of a sanitized run on two processors. ctest times
# each run and orders the next by those times; these figures order a first run, longest first,
# so that on few processors no long test is left to run alone at the end. Read by ctest for the
# tests of the programs' lists (TestCosts.cmake) and by tests/CMakeLists.txt for those it adds
# itself, which ctest lists only after the files it reads.
set(drovan_costs
  "^Exchange\\.(AWorkbookKeeps|PartsOfAnySize)" 30
  "^CrowdedChartLabels\\.OrdinaryDutiesSweep$" 30
  "^CurveLabelPlaces\\.EveryTypeShapeAndClickSweep" 150
  "^CurveLabelPlaces\\.ClosurePercentsBesideTheirOwnCurves" 60
  "^CurvePageChart\\.LabelsKeepOffTheSystemCurveOnEverySurface$" 60
  "^Figures/AbsurdTestPoints\\." 30
  "^PageSweep\\..*OnScreen$" 20
  "^ToolsTest\\.PrintedRangedCurves" 18
  "^Exchange\\.(ACellPastTheLimits|ALargeWorkbook|AHostileWorkbook)" 12
  "^MainWindowWalk" 21
  "^TestsThatDependOnTheUserPassForAnOrdinaryUser$" 20
  "^WindowPlacement\\.TheFanCurveWindowAndTheUnitsFitWithTheirFrames$" 15
  "^EveryWindowOnScreen\\.OpensInsideItsScreenAndStaysWhereItOpened$" 40
  "^SideAnnotationDrawings/NoOfferedDrawing\\." 10
  "^EveryFanType/FigureSweep\\." 9
  "^Sample/SampleExchangeShard\\." 9
  "^DimensionTables\\.Sweep" 9
  "^FullDataBase\\." 8
  "^Slices/OfferedSweep\\." 7
  "^PageSweep\\." 6
  "^(HousingDrawingSweep|OfferedSweepCases|SideSweep|SideLevelSweep|SideAnnotationSheets)\\." 6
  "^(ProgramExit|ExitTest|ProjectFileTest|RangedCurvesTest|ConditionsFigures)\\." 5
  "^(PdfPages|ResultPages|ResultPagesProgram|ResultPagesLayout|ConditionsRoundTrip)\\." 4
  "^(PageWarnings|Arr348Drawings|SampleDatabase|SideAnnotationDrawings)\\." 3)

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
