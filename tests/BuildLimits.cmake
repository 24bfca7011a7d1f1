# Time limits in seconds of the tests that run this build's programs, so that a test that waits
# for good fails by its name within minutes and the run goes on (TestCosts.cmake lists the long
# tests). Fitted to each build on two busy processors with three times the room its slowest tests
# take there or more: in the sanitized build (and an unoptimised one) the long tests take up to
# five minutes, the others up to seventy seconds; in the optimised build up to seventy seconds and
# forty (a test that waits on other programs gains least from it), so that there a fault that
# makes many tests wait for good names them soon.
if(DROVAN_SANITIZE OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(drovan_default_limit 300)
  set(drovan_long_limit 900)
  set(drovan_program_limit 400)
else()
  set(drovan_default_limit 120)
  set(drovan_long_limit 240)
  set(drovan_program_limit 120)
endif()
# What ctest reads before TestCosts.cmake, which gives each test its limit.
file(CONFIGURE OUTPUT TestLimits.cmake CONTENT
     "set(drovan_default_limit ${drovan_default_limit})\nset(drovan_long_limit ${drovan_long_limit})\n")
