#!/usr/bin/env python3
"""The test-run check on small builds of its own: each a folder whose CTestTestfile.cmake lists
the tests (ctest reads it as it reads a real build's) and whose test-run.xml records a run in
ctest's JUnit form."""
import os
import re
import runpy
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from xml.sax.saxutils import escape, quoteattr

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-test-run.py")
HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support",
                      "AnotherUser.h")
ORDINARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-as-ordinary-user.py")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
NEEDS_SUPER_USER = "needs the super-user's rights"
# A line end in an attribute, as Google Test writes it.
LINE_END = {"\n": "&#x0A;"}
# Made-up tests for the test command: one that passes, and two slow ones that hold both its jobs
# before one that would pass.
PASSING = ['add_test("A.B" "true")', 'set_tests_properties("A.B" PROPERTIES TIMEOUT 60)']
SLOW = ['add_test("A.Slow" "sleep" "600")', 'add_test("A.Slower" "sleep" "600")',
        'add_test("A.Later" "true")',
        'set_tests_properties("A.Slow" "A.Slower" PROPERTIES TIMEOUT 60 COST 10)',
        'set_tests_properties("A.Later" PROPERTIES TIMEOUT 60)']


def skipped(message, where="tests/gui/SomeTest.cpp:60"):
    """What Google Test prints for a test that skips with this message."""
    return (f"[ RUN      ] A.B\n{where}: Skipped\n{message}\n[  SKIPPED ] A.B (0 ms)\n")


class TestRunCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def build(self, name, listed, ran=None, limited=True):
        """A build listing these tests, each with a time limit of a minute where limited; ran
        maps each test run to None (it passed), to the output of a skip, or to the seconds after
        which it failed (as ctest writes a failure). Without ran, every listed test passed."""
        folder = os.path.join(self.dir.name, name)
        os.mkdir(folder)
        with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
            for test in listed:
                f.write(f'add_test("{test}" "true")\n')
                if limited:
                    f.write(f'set_tests_properties("{test}" PROPERTIES TIMEOUT 60)\n')
        if ran is None:
            ran = dict.fromkeys(listed)
        cases = []
        for test, output in ran.items():
            if isinstance(output, float):
                cases.append(f'<testcase name={quoteattr(test)} time="{output}" status="fail">'
                             '<failure message=""/></testcase>')
                continue
            status = "run" if output is None else "notrun"
            skip = "" if output is None else '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>'
            cases.append(f"<testcase name={quoteattr(test)} status=\"{status}\">{skip}"
                         f"<system-out>{escape(output or '')}</system-out></testcase>")
        with open(os.path.join(folder, "test-run.xml"), "w") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite tests="{len(cases)}">'
                    + "".join(cases) + "</testsuite>\n")
        return folder

    def check(self, *builds, screenshots="", prefix=(), user=None):
        env = dict(os.environ, DROVAN_SCREENSHOTS=screenshots)
        command = [*prefix, sys.executable, CHECK, *builds]
        extra = {}
        if user is not None:
            # Another user reads the check from the test's folder, with the system's Python:
            # the clone and the super-user's own Python may be closed to them.
            check = shutil.copy(CHECK, self.dir.name)
            command = [shutil.which("python3", path="/usr/bin:/bin") or sys.executable, check,
                       *builds]
            extra = dict(user=user, group=user, extra_groups=[], cwd="/")
        return subprocess.run(command, env=env, capture_output=True, text=True, **extra)

    def assertPasses(self, *builds, **kw):
        run = self.check(*builds, **kw)
        self.assertEqual(run.returncode, 0, run.stderr)

    def assertFails(self, naming, *builds, **kw):
        run = self.check(*builds, **kw)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(naming, run.stderr)

    # The skips the tests give for a picture written on request and for the half of a test that
    # its parent runs as a child, and no others: a reason that holds their words does not pass,
    # nor a picture's skip once pictures are asked for.
    def test_only_the_allowed_skips_pass(self):
        allowed = ["DROVAN_SCREENSHOTS names no folder", "DROVAN_SCREENSHOTS is not set",
                   "runs in a child process"]
        for message in allowed:
            with self.subTest(message):
                self.assertPasses(self.build(message, ["A.B"], {"A.B": skipped(message)}))
        refused = ["DROVAN_SCREENSHOTS names a folder that is full", "the disk is full",
                   "runs in a child process unless the disk is full", "", "DROVAN_SCREENSHOTS",
                   "no child: runs in a child process", " runs in a child process"]
        for message in refused:
            with self.subTest(message):
                self.assertFails("A.B: notrun", self.build("r" + str(refused.index(message)),
                                                           ["A.B"], {"A.B": skipped(message)}))
        shot = self.build("asked", ["A.B"], {"A.B": skipped("DROVAN_SCREENSHOTS is not set")})
        self.assertFails("A.B: notrun", shot, screenshots="/tmp/pictures")

    # What only the super-user may do is left out of an ordinary user's run, and of no other:
    # the check run as an ordinary user passes the skip, run as the super-user (or as the
    # super-user of a user namespace of the ordinary user's own) fails it.
    def test_a_skip_for_want_of_the_super_user_passes_only_an_ordinary_users_run(self):
        os.chmod(self.dir.name, 0o755)
        build = self.build("ordinary", ["A.B"], {"A.B": skipped(NEEDS_SUPER_USER)})
        near = self.build("near", ["A.B"], {"A.B": skipped(NEEDS_SUPER_USER + ".")})
        if os.geteuid() == 0:
            as_root, as_ordinary = {}, {"user": 61000}
        else:
            as_root, as_ordinary = {"prefix": ("unshare", "--map-root-user")}, {}
            if subprocess.run(["unshare", "--map-root-user", "true"]).returncode != 0:
                as_root = None
                print("no user namespace: the super-user's half is left out", file=sys.stderr)
        self.assertPasses(build, **as_ordinary)
        self.assertFails("A.B: notrun", near, **as_ordinary)
        if as_root is not None:
            self.assertFails("A.B: notrun (needs the super-user's rights)", build, **as_root)

    # A test that ctest runs as disabled (a test program's DISABLED_ test, or the property set)
    # fails the check as a skip does: a real ctest run writes its record.
    def folder_of(self, name, tests):
        """A folder whose CTestTestfile.cmake holds these lines."""
        folder = os.path.join(self.dir.name, name)
        os.mkdir(folder)
        with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
            f.write("".join(line + "\n" for line in tests))
        return folder

    def ctest_run(self, name, tests):
        """A folder whose CTestTestfile.cmake holds these lines, run by ctest."""
        folder = self.folder_of(name, tests)
        run = subprocess.run(["ctest", "-j", "4", "--output-junit", "test-run.xml"], cwd=folder,
                             capture_output=True, text=True, timeout=120)
        return folder, run

    def test_a_disabled_test_fails(self):
        folder, _ = self.ctest_run("disabled", [
            'add_test("A.B" "true")', 'add_test("A.C" "true")',
            'set_tests_properties("A.B" "A.C" PROPERTIES TIMEOUT 60)',
            'set_tests_properties("A.C" PROPERTIES DISABLED TRUE)'])
        self.assertFails("A.C: disabled", folder)

    # A test that waits for good is ended by ctest at its limit; the check names it among the
    # tests that ran past their limits, apart from a test that failed within its own. A test
    # without a limit fails the check before it can hang.
    def test_a_test_past_its_limit_is_ended_named_and_failed(self):
        started = time.monotonic()
        folder, run = self.ctest_run("hangs", [
            'add_test("A.Hangs" "sh" "-c" "sleep 600 & sleep 600")', 'add_test("A.B" "true")',
            'add_test("A.Fails" "sh" "-c" "sleep 1; false")', 'add_test("A.Waits" "sleep" "600")',
            'set_tests_properties("A.Hangs" "A.Waits" PROPERTIES TIMEOUT 2)',
            'set_tests_properties("A.B" "A.Fails" PROPERTIES TIMEOUT 60)'])
        self.assertLess(time.monotonic() - started, 60)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("A.Hangs (Timeout)", run.stdout)
        checked = self.check(folder)
        self.assertEqual(checked.returncode, 1, checked.stderr)
        self.assertIn(f"{folder}: ran past its time limit: A.Hangs, A.Waits\n", checked.stderr)
        self.assertIn(f"{folder}: A.Fails: failed\n", checked.stderr)
        # ctest may end a test at its limit a moment early; one that fails well within its limit
        # is only failed.
        cases = {"A.Early": 59.2, "A.Late": 61.0, "A.Fails": 58.0, "A.B": None}
        self.assertFails("ran past its time limit: A.Early, A.Late\n",
                         self.build("times", list(cases), cases))
        self.assertFails("A.Fails: failed\n", self.build("fails", list(cases), cases))
        unlimited = self.build("unlimited", ["A.B", "A.C"], limited=False)
        self.assertFails("A.C: no time limit", unlimited)
        self.assertFails("A.C: no time limit", "--limits", unlimited)
        self.assertPasses("--limits", folder)

    def test_a_long_test_without_the_cost_of_the_table_fails(self):
        # The table's patterns as ctest matches them: the ordinary user's run and a sweep's
        # thirds by the start of their names; a test the table does not name needs no cost.
        table = runpy.run_path(CHECK)["cost_table"]()
        long_tests = {name: next(cost for pattern, cost in table if re.search(pattern, name))
                      for name in ["TestsThatDependOnTheUserPassForAnOrdinaryUser",
                                   "CurveLabelPlaces.EveryTypeShapeAndClickSweepFirstThird"]}
        first, second = long_tests
        listed = [f'add_test("{t}" "true")' for t in [*long_tests, "A.B"]]
        kept = f'set_tests_properties("{second}" PROPERTIES COST {long_tests[second]:g})'
        costed = self.folder_of("costed", listed + [
            f'set_tests_properties("{first}" PROPERTIES COST {long_tests[first]:g})', kept])
        self.assertPasses("--costs", costed)
        for name, line in [("uncosted", ""),
                           ("miscosted", f'set_tests_properties("{first}" PROPERTIES COST 1)')]:
            folder = self.folder_of(name, listed + [line, kept])
            self.assertFails(f"{first}: cost ", "--costs", folder)

    # The test command (the Makefile's test target or one of its halves, its builds taken as
    # made) on folders of made-up tests, in a zone half an hour off the hour: the sanitized half
    # starts only after the optimised half passed, even under -j, so a test of the first half that
    # runs past its limit ends the command with its name; and a half's run ends at its budget.
    def make_test(self, plain, sanitized, target="test", **variables):
        command = ["make", "-C", ROOT, "-j", "2", "-o", "build", "-o", "asan-build", target,
                   f"BUILD={plain}", f"ASAN_BUILD={sanitized}", "JOBS=2",
                   *(f"{name}={value}" for name, value in variables.items())]
        # Nothing of a make that runs these tests: its variables and jobs are its own.
        env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        env["TZ"] = "XST-5:30"
        # Should the builds' targets be renamed, the command would build the program here.
        dry = subprocess.run([*command, "-n"], capture_output=True, text=True, timeout=60, env=env)
        self.assertNotIn("cmake", dry.stdout)
        started = time.monotonic()
        # In a session of its own, so that a run its budget did not end is ended here with every
        # test it started.
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              env=env, start_new_session=True) as make:
            try:
                out, err = make.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(make.pid, signal.SIGKILL)
                out, err = make.communicate()
                self.fail(f"make {target} still ran after 30 seconds:\n{out}{err}")
        run = subprocess.CompletedProcess(command, make.returncode, out, err)
        return run, time.monotonic() - started

    def test_the_test_command_stops_at_the_first_half_past_its_limit_or_its_budget(self):
        hanging = ['add_test("A.Hangs" "sleep" "600")',
                   'set_tests_properties("A.Hangs" PROPERTIES TIMEOUT 1)', *PASSING]
        for name, first, budget, naming in [("passes", PASSING, "10 minutes", None),
                                            ("hangs", hanging, "10 minutes",
                                             "ran past its time limit: A.Hangs\n"),
                                            ("slow", SLOW, "3 seconds",
                                             "A.Later: listed but not run\n")]:
            with self.subTest(name):
                plain = self.folder_of(name, first)
                sanitized = self.folder_of(name + "-asan", PASSING)
                run, took = self.make_test(plain, sanitized, PLAIN_BUDGET=budget)
                self.assertLess(took, 30)
                second = os.path.exists(os.path.join(sanitized, "test-run.xml"))
                if naming is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertTrue(second)
                else:
                    self.assertNotEqual(run.returncode, 0)
                    self.assertIn(f"{plain}: {naming}", run.stderr)
                    self.assertFalse(second, run.stdout)

    # The sanitized half has a budget of its own: its tests that wait for good hold the command
    # no longer than that.
    def test_the_sanitized_half_ends_at_its_budget(self):
        plain = self.folder_of("plain", PASSING)
        sanitized = self.folder_of("slow-asan", SLOW)
        run, took = self.make_test(plain, sanitized, ASAN_BUDGET="3 seconds")
        self.assertLess(took, 30)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(f"{sanitized}: A.Later: listed but not run\n", run.stderr)

    # ctest passes a skipped test; the run check fails it, and with it the half: the optimised
    # half's ends the command before the sanitized half starts, the sanitized half's fails it
    # run alone.
    def test_a_half_fails_on_its_run_check_though_its_tests_passed(self):
        skipping = [*PASSING, 'add_test("A.Skips" "sh" "-c" "exit 77")',
                    'set_tests_properties("A.Skips" PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)']
        for target, plain_tests, sanitized_tests in [("test", skipping, PASSING),
                                                     ("test-asan", PASSING, skipping)]:
            with self.subTest(target):
                plain = self.folder_of(target + "-plain", plain_tests)
                sanitized = self.folder_of(target + "-sanitized", sanitized_tests)
                run, _ = self.make_test(plain, sanitized, target)
                self.assertNotEqual(run.returncode, 0, run.stderr)
                skipped_in = plain if plain_tests is skipping else sanitized
                self.assertIn(f"{skipped_in}: A.Skips: notrun\n", run.stderr)
                self.assertIn("100% tests passed", run.stdout)
                if target == "test":
                    self.assertFalse(os.path.exists(os.path.join(sanitized, "test-run.xml")))

    def test_a_listed_test_that_did_not_run_fails(self):
        self.assertFails("A.C: listed but not run",
                         self.build("plain", ["A.B", "A.C"], {"A.B": None}))

    def test_a_build_without_a_run_record_fails(self):
        folder = self.build("plain", ["A.B"])
        os.remove(os.path.join(folder, "test-run.xml"))
        self.assertFails("no test run to check", folder)

    def test_builds_must_list_the_same_tests(self):
        names = ["A.B", "Sample/Shard.C/0", "ProgramStart"]
        plain = self.build("plain", names)
        self.assertPasses(plain, self.build("same", names))
        run = self.check(plain, self.build("fewer", names[:2]))
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("ProgramStart: in", run.stderr)
        self.assertFails("A.D: in", plain, self.build("other", ["A.D"] + names[1:]))

    # The reason is the one the tests give, and the one the ordinary user's run accepts.
    def test_the_reason_is_the_tests_own(self):
        with open(HEADER) as f:
            self.assertIn(f'kNeedsSuperUser = "{NEEDS_SUPER_USER}";', f.read())
        for script in (CHECK, ORDINARY):
            with open(script) as f:
                self.assertIn(f'"{NEEDS_SUPER_USER}"', f.read(), script)


class OrdinaryUserRunCheck(unittest.TestCase):
    """What the run as an ordinary user (run-as-ordinary-user.py) makes of a test program's
    report."""

    def problems(self, cases, pattern="A.*"):
        ordinary = runpy.run_path(ORDINARY)
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as f:
            self.addCleanup(os.remove, f.name)
            f.write('<testsuites><testsuite name="A">' + "".join(cases) +
                    "</testsuite></testsuites>")
        return ordinary["problems_of"](f.name, pattern)

    @staticmethod
    def case(name, result="completed", inner=""):
        return (f'<testcase name="{name}" classname="A" status="run" result="{result}">'
                f"{inner}</testcase>")

    def test_only_failures_and_other_skips_are_problems(self):
        said = escape(f"tests/gui/SomeTest.cpp:60\n{NEEDS_SUPER_USER}", LINE_END)
        self.assertEqual(self.problems([
            self.case("B"), self.case("C", "skipped", f'<skipped message="{said}"/>')]), [])
        self.assertEqual(self.problems([self.case("B", inner='<failure message="x"/>')]),
                         ["A.B: failed"])
        other = escape("tests/gui/SomeTest.cpp:60\nno mount namespace", LINE_END)
        self.assertEqual(self.problems([self.case("B", "skipped", f'<skipped message="{other}"/>')]),
                         ["A.B: skipped (no mount namespace)"])
        self.assertEqual(self.problems([self.case("B", "suppressed")]), ["A.B: not run"])

    def test_a_pattern_that_matches_no_test_is_a_problem(self):
        self.assertEqual(self.problems([self.case("B")], "A.B:Gone.*"),
                         ["Gone.*: matches no test"])


if __name__ == "__main__":
    unittest.main()
