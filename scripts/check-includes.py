#!/usr/bin/env python3
"""Checks that components reach each other only through their contracts.

Every #include "..." line of every source and header is checked against these rules:
  - a file in component A may include A's own files, any component's api/ folder, the shared
    contracts in common/api/, platform/ and common/;
  - a contract (a file in an api/ folder) includes only other contracts and platform/;
  - common/ and platform/ are shared layers: common/ includes no component internals, and
    platform/ includes nothing above it;
  - only tests include test helpers: a tests/ folder may also include the internals of the
    component it sits in (and of the components nested there), the shared helpers in
    platform/tests/ and the test doubles in other components' api/testing/; no file includes
    the tests/ folder of another component (platform/ and common/ count as one each);
  - layered units include only downwards: platform/ is core < gui < widgets (by the Qt module
    each part links) and the designer is model < pages < view < shell; tests may reach
    above their layer, since a view under test needs the document and frame that host it.
Benchmarks and fuzz targets (bench/, fuzz/) measure and shake the internals of the components
they name and reuse their tests' fixtures, so the rules above do not bind them.

Prints each violation as file:line and exits non-zero when there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
SKIPPED_DIRS = {"build", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# Components, longest first so that a nested component wins over its parent folder.
COMPONENTS = sorted([
    "document", "objects", "formula", "database", "designer",
    "services/utility", "services/scrapbook", "services/image", "services/query",
    "controls/filler", "controls/print",
    "export", "export/pdf", "export/rtf", "export/html",
    "addins", "addins/annexlib", "addins/oddments",
    "resources", "resources/panelry",
], key=len, reverse=True)

# Code a family of components compiles in, as common/ is for all: the export filters share
# their output protocol and RTF reader.
FAMILY_LAYERS = {"export/common/": "export/"}

HARNESSES = ("bench/", "fuzz/")

# Ordered layers inside one unit: a file may include its own layer and those below it.
LAYERS = {
    "platform/": [("core", "com", "archive", "registry"), ("gdi", "richtext"),
                  ("ui", "print", "richedit")],
    "designer/": [("model",), ("pages",), ("view",), ("shell", "desktop")],
}

# Includes that break a rule on purpose: (including file, included file) -> why.
# A modal dialog runs through the platform's dialog hook, which hands a test the dialog
# object itself; a test answering another component's dialog fills in that class.
ANSWERS_A_DIALOG = "answers the dialog the hook hands it"
ALLOWED = {
    ("controls/filler/tests/ProtectionTests.cpp", "document/PasswordDialog.h"): ANSWERS_A_DIALOG,
    ("controls/filler/tests/RecordSetsTests.cpp", "database/DBDialogData.h"): ANSWERS_A_DIALOG,
    ("controls/filler/tests/ViewTests.cpp", "resources/CZoomDlg.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndDataFileKindsTests.cpp", "database/DBDialogData.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndHandOverTests.cpp", "document/PasswordDialog.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndImportFormulasTests.cpp", "database/DBDialogData.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndModifiedMarkTests.cpp", "controls/filler/CProtectionDlg.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndModifiedMarkTests.cpp", "document/PasswordDialog.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndPastedFieldNamesTests.cpp", "database/CImportDlg.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndPastedFieldNamesTests.cpp", "database/DBDialogData.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndSaveDialogNamesTests.cpp", "database/DBDialogData.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndSaveDialogNamesTests.cpp", "services/scrapbook/CExportLibDlg.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/EndToEndSplashTests.cpp", "document/PasswordDialog.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/FrameCommandTests.cpp", "services/scrapbook/CExportLibDlg.h"): ANSWERS_A_DIALOG,
    ("designer/shell/tests/ScrapbookProfile.h", "services/scrapbook/CNameDlg.h"): ANSWERS_A_DIALOG,
    ("designer/view/tests/ZoomFillInTests.cpp", "resources/CZoomDlg.h"): ANSWERS_A_DIALOG,
    ("designer/view/tests/ZoomTests.cpp", "resources/CZoomDlg.h"): ANSWERS_A_DIALOG,
    ("document/tests/ZoomViewSlotsTests.cpp", "resources/CZoomDlg.h"): ANSWERS_A_DIALOG,
    # Panelry is built on the Vlx resource core and copies its strings by the same rule.
    ("resources/panelry/PanelryExports.cpp", "resources/StringTable.h"): "shares the Vlx string copy",
}


def component_of(path):
    for component in COMPONENTS:
        if path.startswith(component + "/"):
            return component
    return None


def unit_of(path):
    """The component, or the shared layer, a file belongs to."""
    for layer in ("platform", "common"):
        if path.startswith(layer + "/"):
            return layer
    return component_of(path)


def is_contract(path):
    return "/api/" in path or path.startswith("common/api/")


def is_test_double(path):
    return "/api/testing/" in path


def in_tests(path):
    return "/tests/" in path


def is_test_helper(path):
    return in_tests(path) or is_test_double(path)


def tests_home(path):
    """The folder whose internals the tests/ folder holding path may include."""
    return path[:path.index("/tests/")] + "/"


def layer_of(path):
    """(unit, rank) of a file in a layered unit, or None."""
    for unit, layers in LAYERS.items():
        if path.startswith(unit):
            part = path[len(unit):].split("/", 1)[0]
            for rank, parts in enumerate(layers):
                if part in parts:
                    return unit, rank
    return None


def layering_violation(source, target):
    source_layer, target_layer = layer_of(source), layer_of(target)
    if not source_layer or not target_layer or source_layer[0] != target_layer[0]:
        return None
    if in_tests(source):
        return None
    if target_layer[1] > source_layer[1]:
        return "includes a layer above its own (" + target.split("/", 2)[1] + "/)"
    return None


def violation(source, target):
    """Why source may not include target, or None."""
    if source.startswith(HARNESSES):
        return None
    layered = layering_violation(source, target)
    if layered:
        return layered
    if target.startswith(HARNESSES):
        return "includes a benchmark or fuzz harness"
    if is_test_helper(target) and not is_test_helper(source):
        return "only tests include test helpers"
    if in_tests(target) and not target.startswith("platform/tests/") and unit_of(source) != unit_of(target):
        return "includes another component's tests/ (shared doubles go to api/testing/)"
    if source.startswith("platform/"):
        return None if target.startswith("platform/") else "platform/ includes only platform/"
    if is_contract(source) and not is_test_double(source):
        if target.startswith("platform/") or is_contract(target):
            return None
        return "a contract includes only contracts and platform/"
    if target.startswith("platform/") or is_contract(target) or in_tests(target):
        return None
    if target.startswith("common/"):
        return None
    if source.startswith("common/"):
        return "common/ includes no component internals"
    for layer, family in FAMILY_LAYERS.items():
        if target.startswith(layer) and source.startswith(family):
            return None
    if in_tests(source) and target.startswith(tests_home(source)):
        return None
    target_component = component_of(target)
    if target_component is None:
        return "includes a file outside every component"
    if target_component == component_of(source):
        return None
    return "includes an internal of " + target_component + "/ (use its api/)"


def sources():
    for directory, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(directory, name)
                yield os.path.relpath(full, ROOT).replace(os.sep, "/")


def main():
    count = 0
    used = set()
    for source in sources():
        with open(os.path.join(ROOT, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                reason = violation(source, target)
                if reason and (source, target) in ALLOWED:
                    used.add((source, target))
                elif reason:
                    print(f"{source}:{number}: {target}: {reason}")
                    count += 1
    # An exception whose include has gone must go too, or it would excuse a later one.
    for source, target in sorted(set(ALLOWED) - used):
        print(f"{source}: {target}: allowed in check-includes.py but no longer needed")
        count += 1
    if count:
        print(f"check-includes: {count} include(s) cross a component boundary", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
