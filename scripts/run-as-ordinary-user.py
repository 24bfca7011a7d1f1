#!/usr/bin/env python3
"""Runs the tests whose outcome depends on who runs them as an ordinary user.

    run-as-ordinary-user.py [--limit SECONDS] SAMPLE_DIR PROGRAM FILTER [PROGRAM FILTER...]

Each PROGRAM is a Google Test program, run with --gtest_filter=FILTER. The super-user runs them
as a user id of no account, from copies of the programs and of the sample data in a folder of
their own: the clone's folder may be closed to that user, as a clone in root's home is. Anyone
else runs them as they are, as themselves. The run fails when a test fails, when a test is
skipped without a reason or for any reason but the one an ordinary user's run may give, when a
pattern of a filter matches no test, when a program ends with a failing status, and when a
program runs longer than its limit (SECONDS, 600 unless given): it is then ended with every
process it started, and the test it was running is named."""
import fnmatch
import os
import pwd
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The one skip an ordinary user's run may give (tests/support/AnotherUser.h, kNeedsSuperUser).
NEEDS_SUPER_USER = "needs the super-user's rights"
# What the tests take from the calling environment.
PASSED_ON = ("PATH", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
# How long one program may run unless the command line says.
DEFAULT_LIMIT = 600


def free_user_id():
    """A user id that no account has, and that the tests do not use for their other users."""
    for uid in range(61000, 65000):
        try:
            pwd.getpwuid(uid)
        except KeyError:
            return uid
    raise SystemExit("no free user id between 61000 and 65000")


def open_to_all(path):
    for folder, dirs, files in os.walk(path):
        os.chmod(folder, 0o755)
        for name in files:
            file = os.path.join(folder, name)
            os.chmod(file, os.stat(file).st_mode | stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)


def problems_of(report, pattern):
    """What a Google Test XML report says went wrong, and whether the filter matched tests."""
    found = []
    names = []
    for case in ET.parse(report).getroot().iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        names.append(name)
        if case.find("failure") is not None:
            found.append(f"{name}: failed")
        elif case.get("result") == "skipped":
            # Google Test's message is the skip's place, then on the next lines its reason.
            said = [s.get("message", "") for s in case.findall("skipped")]
            reasons = ["\n".join(m.splitlines()[1:]) for m in said]
            if reasons != [NEEDS_SUPER_USER]:
                why = "; ".join(r for r in reasons if r)
                found.append(f"{name}: skipped ({why})" if why else
                             f"{name}: skipped without a reason")
        elif case.get("status") != "run" or case.get("result") != "completed":
            found.append(f"{name}: not run")
    for part in pattern.split(":"):
        if part and not any(fnmatch.fnmatchcase(n, part) for n in names):
            found.append(f"{part}: matches no test")
    return found


def running_test(output):
    """The test that Google Test's output shows started and not ended; empty where none."""
    started = ""
    for line in output.splitlines():
        begun = re.match(r"\[ RUN      \] (\S+)", line)
        if begun:
            started = begun.group(1)
        elif started and re.match(r"\[ +(OK|FAILED|SKIPPED) +\] " + re.escape(started), line):
            started = ""
    return started


def run_limited(command, limit, **kw):
    """The program's status and output; None for the status where it ran past limit seconds,
    after which it is ended with every process of its group."""
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          start_new_session=True, **kw) as run:
        try:
            out, _ = run.communicate(timeout=limit)
            return run.returncode, out
        except subprocess.TimeoutExpired:
            try:
                os.killpg(run.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            out, _ = run.communicate()
            return None, out


def main(argv):
    limit = DEFAULT_LIMIT
    if argv[:1] == ["--limit"] and len(argv) > 1:
        limit, argv = float(argv[1]), argv[2:]
    if len(argv) < 3 or len(argv) % 2 == 0:
        print(__doc__, file=sys.stderr)
        return 2
    sample, runs = argv[0], list(zip(argv[1::2], argv[2::2]))
    root = os.geteuid() == 0
    uid = free_user_id() if root else os.geteuid()
    gid = uid if root else os.getegid()
    problems = []
    with tempfile.TemporaryDirectory(prefix="drovan-ordinary-") as place:
        os.chmod(place, 0o755)
        home = os.path.join(place, "home")
        scratch = os.path.join(place, "tmp")
        for folder in (home, scratch):
            os.mkdir(folder, 0o700)
            if root:
                os.chown(folder, uid, gid)
        if root:
            copy = os.path.join(place, "sample")
            shutil.copytree(sample, copy)
            open_to_all(copy)
            sample = copy
        env = {k: os.environ[k] for k in PASSED_ON if k in os.environ}
        env.update(HOME=home, TMPDIR=scratch, QT_QPA_PLATFORM="offscreen",
                   DROVAN_SAMPLE_DIR=sample)
        for n, (program, pattern) in enumerate(runs):
            if root:
                copy = os.path.join(place, f"{n}-{os.path.basename(program)}")
                shutil.copy(program, copy)
                os.chmod(copy, 0o755)
                program = copy
            report = os.path.join(home, f"report-{n}.xml")
            command = [program, f"--gtest_filter={pattern}", f"--gtest_output=xml:{report}"]
            extra = dict(user=uid, group=gid, extra_groups=[]) if root else {}
            status, out = run_limited(command, limit, cwd=home, env=env, text=True,
                                      errors="replace", **extra)
            sys.stdout.write(out)
            if status is None:
                test = running_test(out)
                found = [f"{test or 'the program'}: ended after running longer than {limit:g} s"]
            else:
                try:
                    found = problems_of(report, pattern)
                except (OSError, ET.ParseError) as e:
                    found = [f"no report ({e})"]
                # A status that fails after a report that passes (a check at exit, a crash
                # after the report was written) fails the run all the same.
                if status != 0:
                    found.append(f"ended with {status}")
            problems += [f"{os.path.basename(runs[n][0])}: {p}" for p in found]
    who = f"user id {uid}" if root else "this user"
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s) in the run as {who}", file=sys.stderr)
        return 1
    print(f"the tests that depend on who runs them pass as {who}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
