"""What check-command-ids.py refuses and what it lets through, on a small tree of its own."""
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-command-ids.py")
spec = importlib.util.spec_from_file_location("check_command_ids", SCRIPT)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)


class CheckCommandIdsTest(unittest.TestCase):
    def flagged(self, files, tables=()):
        """The problems the check reports for a tree of {path: text}."""
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            return check.problems(root, set(tables))

    def test_lines(self):
        # (file, line, the ids the check reports on it)
        cases = [
            ("a/Use.cpp", "Route(32800);", [32800]),
            ("a/Use.cpp", "// routed as command 32790", [32790]),
            ("a/Use.cpp", 'Append("2;5;16384;32768");', [32768]),
            ("a/Use.cpp", "constexpr int kHelp = 57670;", [57670]),
            ("a/Use.h", "    static constexpr int kHelp = 57670;", []),
            ("a/Use.h", "inline constexpr UINT kFirst{36000};", []),
            ("a/Use.h", "#define ID_SOMETHING 32800", []),
            ("a/Use.h", "    ID_SOMETHING = 32800,", []),
            ("a/Use.h", "    ID_LAST = 32801", []),
            ("a/Use.h", "    ID_FIRST = 32776, // .. 32779: the palettes", [32779]),
            ("a/Use.h", "    m_command = 32800;", [32800]),
            ("a/Use.h", "inline void Go() { Route(57670); }", [57670]),
            # The bounds of both ranges, and numbers that only look like ids.
            ("a/Use.cpp", "f(32767, 32768, 39999, 40000);", [32768, 39999]),
            ("a/Use.cpp", "f(57343, 57344, 59999, 60000);", [57344, 59999]),
            ("a/Use.cpp", "f(32800u, 57670L);", [32800, 57670]),
            ("a/Use.cpp", "f(0xE146, 32768.0, 1.32800, ID32800, 132800, 3'2800, -32768);", []),
            ("a/Use.cpp", "f(width - 32768);", [32768]),
            # The marker excuses its line when it gives a reason.
            ("a/Use.cpp", "f(32768); // not a command id: an RTF path code", []),
            ("a/Use.cpp", "f(32768); // not a command id:", [32768]),
            # Tests, benchmarks, fuzz targets, build folders and other suffixes are not product code.
            ("a/tests/UseTests.cpp", "Route(32800);", []),
            ("a/api/testing/FakeUse.h", "Route(32800);", []),
            ("bench/bench_use.cpp", "Route(32800);", []),
            ("fuzz/fuzz_use.cpp", "Route(32800);", []),
            ("build/test/gen.cpp", "Route(32800);", []),
            ("a/use.py", "route(32800)", []),
        ]
        for path, line, ids in cases:
            with self.subTest(path=path, line=line):
                found = self.flagged({path: line + "\n"})
                self.assertEqual(found, [f"{path}:1: {value}: name this id" for value in ids])

    def test_a_marker_alone_on_a_comment_line_covers_the_next_line_only(self):
        text = "// The segments. not a command id: RTF path codes\nf(32768);\nf(32768);\n"
        self.assertEqual(self.flagged({"a/Use.cpp": text}), ["a/Use.cpp:3: 32768: name this id"])

    def test_resource_tables_keep_their_numbers_and_a_missing_one_is_reported(self):
        files = {"a/Strings.cpp": '{32800, "Print"},\n', "a/Other.cpp": '{32800, "Print"},\n'}
        self.assertEqual(
            self.flagged(files, tables=["a/Strings.cpp", "a/Gone.cpp"]),
            [
                "a/Other.cpp:1: 32800: name this id",
                "a/Gone.cpp: listed as a resource table in check-command-ids.py but missing",
            ],
        )


if __name__ == "__main__":
    unittest.main()
