#!/usr/bin/env python3
"""Finds what compiling a library's files together could silently change.

A unity batch puts several .cpp files in one unit: their anonymous namespaces become one, and a
file's `using namespace` reaches the files after it. A clash of two types or variables stops the
compile, but a file-local function can quietly join the overload set of a call in another file.
This reads the objects of a build configured with -DDROVAN_UNITY=OFF (best at -O0, where every
called function keeps its symbol) and lists, per library:
  - file-local functions whose name another file of the library defines locally too, or calls;
  - functions of a namespace one file uses wholesale that another file calls by the same name.
Each line is a call to read; an empty report means nothing to read. Exit status 1 when any.

Usage: scripts/unity-check.py BUILD_DIR
"""
import collections
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
ANON = "(anonymous namespace)::"

# Names read and found safe: the calls differ in the number or the types of their arguments, or
# are member calls, which a free function never takes over.
REVIEWED = {
    "DrawBracketTops", "DrawOutletGroup", "SmallBrackets",  # each takes its own file's sketch type
    "At", "Find", "FindCase",  # parameter types of their own (a column, a level, a case list)
    "Holes", "Fail", "CellValue", "CentreLines", "Text",  # member calls
    "ReadSingle",  # called qualified, inhouse::ReadSingle
    "Segments", "Polyline",  # 2, 4-5 and 6 arguments in the three drawing namespaces
}


def alone_sources():
    """The files CMakeLists.txt compiles outside the batches."""
    text = (ROOT / "CMakeLists.txt").read_text()
    m = re.search(r"set\(DROVAN_UNITY_ALONE_SOURCES([^)]*)\)", text)
    return {pathlib.Path(p).name for p in m.group(1).split()} if m else set()


def base_name(demangled):
    """Unqualified name of a demangled function, or None for non-functions and operators."""
    depth, cut = 0, None
    # The parameter list is the last top-level parenthesis group.
    for i in range(len(demangled) - 1, -1, -1):
        c = demangled[i]
        if c == ")":
            depth += 1
        elif c == "(":
            depth -= 1
            if depth == 0:
                cut = i
                break
    if cut is None:
        return None, None
    head = demangled[:cut]
    # Strip template arguments of the function itself.
    while head.endswith(">"):
        depth = 0
        for i in range(len(head) - 1, -1, -1):
            if head[i] == ">":
                depth += 1
            elif head[i] == "<":
                depth -= 1
                if depth == 0:
                    head = head[:i]
                    break
        else:
            return None, None
    m = re.search(r"([A-Za-z_]\w*)$", head)
    if not m or "operator" in head[-12:]:
        return None, None
    return m.group(1), head[: m.start()]


def symbols(obj):
    out = subprocess.run(["nm", "-C", str(obj)], capture_output=True, text=True, check=True).stdout
    local, used = set(), set()
    for line in out.splitlines():
        parts = line.strip().split(" ", 2)
        if len(parts) == 2:
            kind, name = parts
        elif len(parts) == 3:
            kind, name = parts[1], parts[2]
        else:
            continue
        if "{lambda" in name:
            continue
        base, scope = base_name(name)
        if not base:
            continue
        if kind == "t" and (scope.endswith(ANON) or "::" not in scope):
            local.add(base)
        else:
            used.add((base, scope))
    return local, used


def used_namespaces(source):
    try:
        text = source.read_text(errors="replace")
    except OSError:
        return set()
    return set(re.findall(r"^\s*using namespace ([\w:]+)\s*;", text, re.M))


def main(build):
    build = pathlib.Path(build)
    libs = collections.defaultdict(list)
    for obj in build.rglob("*.o"):
        parts = obj.relative_to(build).parts
        target = next((p[:-4] for p in parts if p.endswith(".dir")), None)
        if not target or not target.startswith("drovan_") or "autogen" in str(obj):
            continue
        libs[target].append(obj)
    findings = []
    alone = alone_sources()
    for target, objs in sorted(libs.items()):
        info = {}
        for obj in objs:
            local, used = symbols(obj)
            src = next((SRC / p for p in [str(obj).split("/src/", 1)[-1][:-2]] if (SRC / p).exists()),
                       None)
            if src is None:
                rel = obj.name[:-2]
                hits = list(SRC.rglob(rel))
                src = hits[0] if len(hits) == 1 else None
            if (src or obj).name in alone:
                continue
            local -= REVIEWED
            used = {(n, sc) for n, sc in used if n not in REVIEWED}
            info[obj] = (local, used, used_namespaces(src) if src else set(), src or obj)
        for a, (local_a, _, spaces_a, src_a) in info.items():
            for b, (local_b, used_b, _, src_b) in info.items():
                if a == b:
                    continue
                for name in sorted(local_a & local_b):
                    if str(src_a) < str(src_b):
                        findings.append(f"{target}: {name} is file-local in {src_a.name} and {src_b.name}")
                for name in sorted(local_a & {n for n, _ in used_b}):
                    findings.append(f"{target}: {src_b.name} calls a {name}; {src_a.name} has a file-local one")
                for space in spaces_a:
                    inside = {n for n, s in (u for o in info.values() for u in o[1])
                              if s.rstrip(":").endswith(space)}
                    outside = {n for n, s in used_b if not s.rstrip(":").endswith(space)}
                    for name in sorted(inside & outside):
                        findings.append(f"{target}: {src_b.name} calls a {name} outside {space}, "
                                        f"which other files use wholesale")
    for f in sorted(set(findings)):
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
