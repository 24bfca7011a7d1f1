#!/usr/bin/env python3
"""Each build's time limits on small projects of their own, configured as the builds are: each
takes tests/BuildLimits.cmake and lets ctest read tests/TestCosts.cmake after its tests, as
tests/CMakeLists.txt does. An optimised build's limits are shorter than the sanitized build's,
which an unoptimised build shares."""
import os
import runpy
import subprocess
import tempfile
import unittest

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
# The run check, which reads a build's limits as ctest lists them.
CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-test-run.py")

PROJECT = """cmake_minimum_required(VERSION 3.20)
project(limits NONE)
enable_testing()
include("{tests}/BuildLimits.cmake")
add_test(NAME Programs COMMAND true)
set_tests_properties(Programs PROPERTIES TIMEOUT ${{drovan_program_limit}})
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
             "${{CMAKE_CURRENT_SOURCE_DIR}}/listed.cmake"
             "${{CMAKE_CURRENT_BINARY_DIR}}/TestLimits.cmake" "{tests}/TestCosts.cmake")
"""
# A test program's list as ctest reads it: a test of the default limit and one of the long ones.
LISTED = """add_test(A.B true)
add_test(CrowdedChartLabels.OrdinaryDutiesSweep true)
set(a_TESTS A.B CrowdedChartLabels.OrdinaryDutiesSweep)
"""


class BuildLimits(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.source = os.path.join(self.dir.name, "source")
        os.mkdir(self.source)
        with open(os.path.join(self.source, "CMakeLists.txt"), "w") as f:
            f.write(PROJECT.format(tests=os.path.abspath(TESTS)))
        with open(os.path.join(self.source, "listed.cmake"), "w") as f:
            f.write(LISTED)

    def limits(self, build_type, sanitize):
        """Each test's time limit in a build of this type, sanitized or not."""
        build = os.path.join(self.dir.name, f"{build_type or 'none'}-{sanitize}")
        subprocess.run(["cmake", "-S", self.source, "-B", build, f"-DCMAKE_BUILD_TYPE={build_type}",
                        f"-DDROVAN_SANITIZE={sanitize}"], check=True, capture_output=True)
        return runpy.run_path(CHECK)["listed_tests"](build)

    def test_optimised_builds_get_shorter_limits_than_the_sanitized_one(self):
        # As the test command configures its sanitized build.
        sanitized = self.limits("Debug", "ON")
        self.assertEqual(sorted(sanitized), ["A.B", "CrowdedChartLabels.OrdinaryDutiesSweep",
                                             "Programs"])
        self.assertTrue(0 < sanitized["A.B"] < sanitized["CrowdedChartLabels.OrdinaryDutiesSweep"],
                        sanitized)
        for build_type, sanitize, optimised in [("Release", "OFF", True),
                                                ("RelWithDebInfo", "OFF", True),
                                                ("MinSizeRel", "OFF", True),
                                                ("Release", "ON", False), ("Debug", "OFF", False),
                                                ("", "OFF", False)]:
            with self.subTest(build_type=build_type, sanitize=sanitize):
                limits = self.limits(build_type, sanitize)
                if not optimised:
                    self.assertEqual(limits, sanitized)
                    continue
                for name, limit in limits.items():
                    self.assertTrue(0 < limit < sanitized[name], (name, limit, sanitized[name]))


if __name__ == "__main__":
    unittest.main()
