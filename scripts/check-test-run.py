#!/usr/bin/env python3
"""Fails a test run that left a test out.

    check-test-run.py BUILD [BUILD...]
    check-test-run.py --limits BUILD
    check-test-run.py --costs BUILD


Each BUILD is a build folder whose ctest run wrote test-run.xml (ctest --output-junit). A run
fails when a test its build lists has no time limit, did not run, failed, ran past its time
limit (those tests are named together), was disabled, or was skipped for any reason but
these: a picture written on request (DROVAN_SCREENSHOTS unset), the half of a test that its
parent runs in a child process, and, where the check does not run as the super-user, what only
the super-user may do. Given two or more folders, they must list the same tests. With
--limits, only that every test has a time limit; with --costs, that every test the cost table
(tests/TestCostTable.cmake) names has the cost it gives, so that ctest starts it among the first."""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

# The only skips a run may have, each by the whole message its tests give: a picture written on
# request (allowed only while none is asked for) and the half of a test its parent runs as a
# child.
PICTURE_SKIPS = {"DROVAN_SCREENSHOTS names no folder", "DROVAN_SCREENSHOTS is not set"}
CHILD_SKIPS = {"runs in a child process"}
# What a test leaves out when the tests do not run as the super-user (tests/support/AnotherUser.h,
# kNeedsSuperUser): allowed only then, so that the super-user's run checks everything.
SUPER_USER_SKIPS = {"needs the super-user's rights"}
# How much earlier than its limit, in seconds, ctest may end a test for running past it.
TIMER_SLACK = 1


def listed_tests(build):
    """The tests the build lists, each with its time limit in seconds (0 for none)."""
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                         capture_output=True, text=True).stdout
    listed = {}
    for test in json.loads(out)["tests"]:
        limits = [p["value"] for p in test.get("properties", []) if p["name"] == "TIMEOUT"]
        listed[test["name"]] = float(limits[0]) if limits else 0
    return listed


# The long tests' costs (tests/TestCostTable.cmake), by which ctest starts them first.
COST_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                          "TestCostTable.cmake")


def cost_table(path=COST_TABLE):
    """The table's (pattern, cost) pairs in order, the patterns as CMake writes them unquoted."""
    with open(path) as f:
        text = f.read()
    body = text[text.index("set(drovan_costs"):]
    body = body[:body.index(")\n")]
    return [(re.sub(r"\\(.)", r"\1", pattern), float(cost))
            for pattern, cost in re.findall(r'"((?:[^"\\]|\\.)*)"\s+(\d+)', body)]


def uncosted(build, table):
    """The tests whose cost is not the one the table's first matching pattern gives them: such a
    long test may start last and run alone at the end."""
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                         capture_output=True, text=True).stdout
    found = []
    for test in json.loads(out)["tests"]:
        costs = [float(p["value"]) for p in test.get("properties", []) if p["name"] == "COST"]
        for pattern, cost in table:
            if re.search(pattern, test["name"]):
                if costs != [cost]:
                    found.append(f"{test['name']}: cost {costs[0] if costs else 'none'}, "
                                 f"not the table's {cost:g}")
                break
    return found


def unlimited(limits):
    """Without a limit of its own a test that waits for good holds the run until something
    outside ends it without a name."""
    return [f"{name}: no time limit" for name, limit in sorted(limits.items()) if not limit > 0]


def skip_reason(output):
    # Google Test prints the file and line, "Skipped", then the message on the next line.
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1]
    return ""


def check_run(build):
    limits = listed_tests(build)
    problems = unlimited(limits)
    listed = set(limits)
    path = os.path.join(build, "test-run.xml")
    try:
        cases = ET.parse(path).getroot().iter("testcase")
    except (OSError, ET.ParseError) as e:
        return [f"{path}: no test run to check ({e})"], listed
    ran = {}
    for case in cases:
        ran[case.get("name")] = case
    for name in sorted(listed - ran.keys()):
        problems.append(f"{name}: listed but not run")
    screenshots = bool(os.environ.get("DROVAN_SCREENSHOTS"))
    late = []
    for name, case in sorted(ran.items()):
        status = case.get("status")
        if status == "run" and case.find("failure") is None:
            continue
        if status == "fail" or case.find("failure") is not None:
            # ctest writes a test it ended at its time limit as a failure like any other, with
            # the time it ran: its limit, or a moment less where ctest's timer fired early.
            if 0 < limits.get(name, 0) <= float(case.get("time") or 0) + TIMER_SLACK:
                late.append(name)
            else:
                problems.append(f"{name}: failed")
            continue
        reason = skip_reason(case.findtext("system-out") or "")
        allowed = CHILD_SKIPS if screenshots else CHILD_SKIPS | PICTURE_SKIPS
        if os.geteuid() != 0:
            allowed = allowed | SUPER_USER_SKIPS
        if status == "notrun" and reason in allowed:
            continue
        problems.append(f"{name}: {status}" + (f" ({reason})" if reason else ""))
    if late:
        problems.append("ran past its time limit: " + ", ".join(late))
    return problems, listed


def main(builds):
    if not builds or builds in (["--limits"], ["--costs"]):
        print(__doc__, file=sys.stderr)
        return 2
    if builds[0] == "--limits":
        problems = [p for build in builds[1:] for p in unlimited(listed_tests(build))]
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    if builds[0] == "--costs":
        table = cost_table()
        problems = [p for build in builds[1:] for p in uncosted(build, table)]
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    problems = []
    lists = []
    for build in builds:
        found, listed = check_run(build)
        problems += [f"{build}: {p}" for p in found]
        lists.append((build, listed))
    first, first_list = lists[0]
    for build, listed in lists[1:]:
        for name in sorted(first_list - listed):
            problems.append(f"{name}: in {first} but not in {build}")
        for name in sorted(listed - first_list):
            problems.append(f"{name}: in {build} but not in {first}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s) in the test run", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
