"""Prints, a line each, the shell command that parses one source of ours on its own.

alone_commands.py BUILD [--changed FILE...]: every source in BUILD's compilation database, or
with --changed only those among FILE and the sources that include (at any depth) a header
among FILE.
"""
import json
import os
import re
import shlex
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includers_of(headers, root):
    """The sources that include one of the headers, directly or through other headers."""
    included_by = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in ("build", ".git")]
        for name in files:
            if name.endswith((".cpp", ".h")):
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for included in INCLUDE.findall(f.read()):
                        included_by.setdefault(included, set()).add(path)
    found, queue = set(), list(headers)
    while queue:
        for user in included_by.get(queue.pop(), ()):
            if user not in found:
                found.add(user)
                queue.append(user)
    return {f for f in found if f.endswith(".cpp")}


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.getcwd()
    wanted = None
    if len(sys.argv) > 2 and sys.argv[2] == "--changed":
        changed = set(sys.argv[3:])
        wanted = {f for f in changed if f.endswith(".cpp")} | includers_of({f for f in changed if f.endswith(".h")}, root)
    seen = set()
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        source = entry["file"]
        if source in seen or source.startswith(build + os.sep):
            continue
        seen.add(source)
        if wanted is not None and os.path.relpath(source, root) not in wanted:
            continue
        args = shlex.split(entry["command"])
        if "-o" in args:
            del args[args.index("-o"):args.index("-o") + 2]
        args = [a for a in args if a not in ("-c", source)] + ["-fsyntax-only", "-w", source]
        print(shlex.join(["cd", entry["directory"]]) + " && " + shlex.join(args))


main()
