#!/usr/bin/env python3
"""The test-run check on small builds of its own: each a folder whose CTestTestfile.cmake lists
the tests (ctest reads it as it reads a real build's) and whose test-run.xml records a run in
ctest's JUnit form."""
import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape, quoteattr

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-test-run.py")


def skipped(message, where="tests/gui/SomeTest.cpp:60"):
    """What Google Test prints for a test that skips with this message."""
    return (f"[ RUN      ] A.B\n{where}: Skipped\n{message}\n[  SKIPPED ] A.B (0 ms)\n")


class TestRunCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def build(self, name, listed, ran=None):
        """A build listing these tests; ran maps each test run to None (it passed) or to the
        output of a skip. Without ran, every listed test passed."""
        folder = os.path.join(self.dir.name, name)
        os.mkdir(folder)
        with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
            for test in listed:
                f.write(f'add_test("{test}" "true")\n')
        if ran is None:
            ran = dict.fromkeys(listed)
        cases = []
        for test, output in ran.items():
            status = "run" if output is None else "notrun"
            skip = "" if output is None else '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>'
            cases.append(f"<testcase name={quoteattr(test)} status=\"{status}\">{skip}"
                         f"<system-out>{escape(output or '')}</system-out></testcase>")
        with open(os.path.join(folder, "test-run.xml"), "w") as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite tests="{len(cases)}">'
                    + "".join(cases) + "</testsuite>\n")
        return folder

    def check(self, *builds, screenshots=""):
        env = dict(os.environ, DROVAN_SCREENSHOTS=screenshots)
        return subprocess.run([sys.executable, CHECK, *builds], env=env, capture_output=True,
                              text=True)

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


if __name__ == "__main__":
    unittest.main()
