#!/usr/bin/env python3
"""Checks that product code names its command, string and control ids rather than spelling numbers.

The designer, the controls and the components route commands, prompts, help and strings by id.
An id written as a bare number in two places drifts when one of them changes, so every five-digit
decimal literal in the id ranges (32768-39999 for the resource libraries' own commands,
57344-59999 for the frame's standard ones) is refused in *.cpp and *.h files, comments included,
except:
  - in a header, on a line that names the value: `constexpr ... NAME = 32800;`,
    `#define NAME 32800` or an enumerator `NAME = 32800,` (a comment after it is still checked);
  - in the resource tables listed in RESOURCE_TABLES;
  - in tests, benchmarks, fuzz targets and build folders;
  - on a line marked `// not a command id: <why>`, for a number in the range that is no id
    (an RTF value, a coordinate); the marker needs its reason and covers its own line, or the
    next line when it stands alone on a comment line above it.

Prints each literal as file:line, and each listed table that has gone, and exits non-zero when
there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_SUFFIXES = (".h", ".cpp")
HEADER_SUFFIXES = (".h",)
SKIPPED_DIRS = {"build", ".git", "tests", "testing", "bench", "fuzz"}

# Tables whose whole purpose is to map ids to texts or pictures, keyed by number the way the
# resource libraries' string tables are: the number is the key the table defines, not a use.
RESOURCE_TABLES = {
    "formula/FormulaStrings.h",
    "resources/StringTable.cpp",
    "resources/panelry/PanelryStrings.cpp",
    "controls/filler/FillerStrings.cpp",
    "controls/filler/FillerBarImages.cpp",
}

# Ids are never negative, so a number with a minus sign (-32768) is a limit, not an id.
LITERAL = re.compile(r"(?<![\w.'-])(\d{5})[uUlL]{0,3}(?![\w.'])")
VALUE = r"\(?\s*\d{5}[uUlL]{0,3}\s*\)?"
# A line that gives the value a name; what follows the definition is checked as usual.
DEFINITIONS = [
    re.compile(r"^\s*#\s*define\s+\w+\s+" + VALUE),
    re.compile(r"^\s*(?:(?:static|inline|constexpr|const)\s+)*(?:constexpr|const)\s+[\w:<>\s]+?\b\w+\s*(?:=\s*|\{\s*)"
               + VALUE + r"\s*\}?\s*;"),
    # An enumerator ends in a comma or closes the list; a statement would end in a semicolon.
    re.compile(r"^\s*\w+\s*=\s*" + VALUE + r"\s*,?(?=\s*(?://|/\*|$))"),
]
MARKER = r"//.*not a command id:\s*\S"
MARKER_ALONE = re.compile(r"^\s*" + MARKER)


def in_range(number):
    return 32768 <= number <= 39999 or 57344 <= number <= 59999


def unnamed_ids(path, line, previous):
    """The literals in range on one line that nothing excuses."""
    if re.search(MARKER, line) or MARKER_ALONE.match(previous):
        return []
    if path.endswith(HEADER_SUFFIXES):
        for definition in DEFINITIONS:
            match = definition.match(line)
            if match:
                line = line[match.end():]
                break
    return [int(found) for found in LITERAL.findall(line) if in_range(int(found))]


def sources(root):
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(directory, name)
                yield os.path.relpath(full, root).replace(os.sep, "/")


def problems(root, tables=RESOURCE_TABLES):
    """Each bare id under root as file:line, then each listed table that has gone."""
    found = []
    for source in sources(root):
        if source in tables:
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            previous = ""
            for number, line in enumerate(text, 1):
                for value in unnamed_ids(source, line, previous):
                    found.append(f"{source}:{number}: {value}: name this id")
                previous = line
    # A table that has gone must leave the list, or its name would excuse a later file.
    for table in sorted(tables):
        if not os.path.isfile(os.path.join(root, table)):
            found.append(f"{table}: listed as a resource table in check-command-ids.py but missing")
    return found


def main():
    found = problems(ROOT)
    for problem in found:
        print(problem)
    if found:
        print(f"check-command-ids: {len(found)} bare id(s) or stale table(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
