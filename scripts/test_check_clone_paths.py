#!/usr/bin/env python3
"""The clone-path check on compile commands of its own: a clone's folder inside a macro's value
fails it, quoted or not, in either form a compile command takes; the folder as a file argument
or after an option that names a file passes."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-clone-paths.py")


class ClonePathCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.clone = os.path.join(self.dir.name, "clone")
        os.mkdir(self.clone)

    def check(self, entry, source=None):
        """The check on a build whose one compile command is entry (its arguments as a list,
        or its command as one string)."""
        build = os.path.join(self.dir.name, "build")
        os.makedirs(build, exist_ok=True)
        key = "arguments" if isinstance(entry, list) else "command"
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": build, "file": "a.cpp", key: entry}], f)
        return subprocess.run([sys.executable, CHECK, build, source or self.clone],
                              capture_output=True, text=True)

    def test_a_macro_value_naming_the_clone_fails(self):
        c = self.clone
        for entry in ([f'-DPLACE="{c}/data"', "a.cpp"], [f"-DPLACE={c}/data", "a.cpp"],
                      [f"-DPLACE='\"{c}\"'", "a.cpp"],
                      f'c++ -DPLACE=\\"{c}/data\\" -c {c}/a.cpp',
                      f"c++ -DPLACE={c}/data -c {c}/a.cpp",
                      f"c++ '-DPLACE=\"{c}/data\"' -c {c}/a.cpp"):
            with self.subTest(entry):
                run = self.check(entry)
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn("-DPLACE=", run.stderr)

    def test_file_arguments_naming_the_clone_pass(self):
        c = self.clone
        for entry in ([f"-I{c}/src", "-isystem", f"{c}/include", "-include", f"{c}/pch.h",
                       f"-ffile-prefix-map={c}/=", "-o", f"{c}/build/a.o", "-c", f"{c}/a.cpp"],
                      f"c++ -I{c}/src -MF {c}/build/a.o.d -c {c}/a.cpp", ["-DPLACE=data"]):
            with self.subTest(entry):
                run = self.check(entry)
                self.assertEqual(run.returncode, 0, run.stderr)

    # The clone named through a link: its folder is the one the commands name.
    def test_a_clone_named_through_a_link_is_checked_as_named(self):
        link = os.path.join(self.dir.name, "link")
        os.symlink(self.clone, link)
        for named in (link, self.clone):
            with self.subTest(named):
                run = self.check([f'-DPLACE="{named}/data"'], source=link)
                self.assertEqual(run.returncode, 1, run.stdout)


if __name__ == "__main__":
    unittest.main()
