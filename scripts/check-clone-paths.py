#!/usr/bin/env python3
"""Usage: check-clone-paths.py BUILD SOURCE

Fails when a compile command of BUILD names the clone's folder SOURCE where the compiler cache
can not take it relative to the clone: inside a macro's value, say. Such a unit hashes apart in
every clone, and a fresh clone compiles it again however warm the cache is. Paths as arguments
of their own, or right after the options that name files, are fine: the cache hashes them
relative to the clone."""
import json
import os
import shlex
import sys

# Options whose file the cache takes relative to the clone, written with or without a space.
PATH_OPTIONS = ("-I", "-isystem", "-iquote", "-idirafter", "-include", "-MF", "-MT", "-MQ", "-o")


def troubles(commands, source):
    source = source.rstrip("/")
    found = []
    for entry in commands:
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        for arg in args:
            if source not in arg:
                continue
            if arg.startswith(source) or arg.startswith(f"-ffile-prefix-map={source}"):
                continue
            if any(arg.startswith(option + source) for option in PATH_OPTIONS):
                continue
            found.append(f"{entry['file']}: {arg}")
    return found


def named_troubles(commands, source):
    """The troubles with the clone as SOURCE names it and as its links resolve."""
    found = troubles(commands, source)
    real = os.path.realpath(source)
    if real != os.path.normpath(source):
        found += [t for t in troubles(commands, real) if t not in found]
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build, source = argv
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    found = named_troubles(commands, os.path.abspath(source))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"{len(found)} argument(s) name the clone's folder where the cache can not take "
              "them relative to it", file=sys.stderr)
        return 1
    print(f"{len(commands)} compile commands name the clone only where the cache takes it "
          "relative")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
