#!/usr/bin/env python3
"""The run as an ordinary user (run-as-ordinary-user.py) on stand-in programs of its own: small
Python programs that print what a Google Test program prints, write its report where asked and
end as told, or wait for good with a child of their own."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

ORDINARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-as-ordinary-user.py")
NEEDS_SUPER_USER = "needs the super-user's rights"
# The stand-ins run as the user of no account too: the system's Python, not one in a folder
# closed to that user.
PYTHON = shutil.which("python3", path="/usr/bin:/bin") or sys.executable

STAND_IN = """\
#!{python}
import os, subprocess, sys, time
from xml.sax.saxutils import quoteattr
CASES = {cases!r}
report = next(a.split("xml:", 1)[1] for a in sys.argv if a.startswith("--gtest_output=xml:"))
rows = []
for name, result, message in CASES:
    print("[ RUN      ] A." + name, flush=True)
    if result == "hangs":
        child = subprocess.Popen(["sleep", "600"])
        print("child", child.pid, flush=True)
        time.sleep(600)
    inner = "" if message is None else "<skipped message=" + quoteattr(message) + "/>"
    rows.append('<testcase name="%s" classname="A" status="run" result="%s">%s</testcase>'
                % (name, result, inner))
    print("[       OK ] A." + name, flush=True)
with open(report, "w") as f:
    f.write('<testsuites><testsuite name="A">' + "".join(rows) + "</testsuite></testsuites>")
sys.exit({status})
"""


class OrdinaryUserRun(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        os.chmod(self.dir.name, 0o755)
        self.sample = os.path.join(self.dir.name, "sample")
        os.mkdir(self.sample)

    def program(self, cases, status=0):
        """A stand-in for a test program: cases are (name, result, skip message or None)."""
        path = os.path.join(self.dir.name, f"program{len(os.listdir(self.dir.name))}")
        with open(path, "w") as f:
            f.write(STAND_IN.format(python=PYTHON, cases=cases, status=status))
        os.chmod(path, 0o755)
        return path

    def run_it(self, program, limit=60):
        return subprocess.run([sys.executable, ORDINARY, "--limit", str(limit), self.sample,
                               program, "A.*"], capture_output=True, text=True, timeout=120)

    def assertPasses(self, program):
        run = self.run_it(program)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def assertFails(self, naming, program):
        run = self.run_it(program)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertIn(naming, run.stderr)

    def test_a_report_that_passes_and_a_status_that_passes(self):
        self.assertPasses(self.program([("B", "completed", None)]))
        self.assertPasses(self.program([("B", "skipped", f"t.cpp:3\n{NEEDS_SUPER_USER}")]))

    # A program that fails after its report said every test passed (a leak found at exit, a
    # crash in a destructor) fails the run.
    def test_a_failing_status_after_a_passing_report_fails(self):
        for status in (1, 3, -6 % 256):
            with self.subTest(status):
                self.assertFails(f"ended with {status}",
                                 self.program([("B", "completed", None)], status))

    # A skip is a problem unless its reason is the ordinary user's one, whole.
    def test_a_skip_without_the_one_reason_fails(self):
        for message, naming in [("t.cpp:3\n", "A.B: skipped without a reason"),
                                ("t.cpp:3", "A.B: skipped without a reason"),
                                ("", "A.B: skipped without a reason"),
                                (f"t.cpp:3\nno mount\n{NEEDS_SUPER_USER}", "A.B: skipped (no mount"),
                                (f"t.cpp:3\n{NEEDS_SUPER_USER}.", "A.B: skipped (needs")]:
            with self.subTest(message):
                self.assertFails(naming, self.program([("B", "skipped", message)]))

    # A program that waits for good is ended at its limit with what it started, and the test it
    # was running is named.
    def test_a_program_that_hangs_is_ended_with_its_children_and_named(self):
        program = self.program([("B", "completed", None), ("Hangs", "hangs", None)])
        started = time.monotonic()
        run = self.run_it(program, limit=2)
        self.assertLess(time.monotonic() - started, 60)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertIn("A.Hangs: ended after running longer than 2 s", run.stderr)
        child = int(run.stdout.split("child ", 1)[1].split()[0])
        for _ in range(100):
            if not child_lives(child):
                break
            time.sleep(0.1)
        self.assertFalse(child_lives(child), "the hanging program's child still runs")


def child_lives(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


if __name__ == "__main__":
    unittest.main()
