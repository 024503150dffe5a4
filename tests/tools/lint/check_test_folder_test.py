#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The test-folder check refuses two files that would clash in one executable and lets apart ones by."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "tools/lint")
import check_test_folder  # noqa: E402

CASES = [
    # (first file, second file, clash named or None)
    ("TEST(Alpha, One) {}", "TEST(Beta, One) {}", None),
    ("TEST(Alpha, One) {}", "TEST_F(Alpha, Two) {}", "test suite `Alpha`"),
    ("INSTANTIATE_TEST_SUITE_P(All, Alpha, ::testing::Values(1));", "TEST(Alpha, One) {}", "test suite `Alpha`"),
    ("namespace {\nstruct Fixture {};\nint helper() { return 1; }\n}", "namespace {\nstruct Fixture {};\n}", None),
    ("struct Fixture : ::testing::Test {\n};", "class Fixture final {\n};", "definition of `Fixture`"),
    ("QString helper(int a)\n{\n    return {};\n}", "namespace {\n}\nQString helper(int a) { return {}; }",
     "definition of `helper`"),
    ("static int helper() { return 1; }", "static int helper() { return 2; }", None),
    ("namespace parlima {\nvoid PrintTo(const X &, std::ostream *) {}\n}",
     "namespace parlima {\nvoid PrintTo(const X &, std::ostream *) {}\n}", "definition of `parlima::PrintTo`"),
    ("template <class T>\nT finish(T t) { return t; }", "template <typename T>\nT finish(T t) { return t; }",
     "definition of `finish`"),
    ('// struct Fixture {};\nconst char *text = "struct Fixture {";', "struct Fixture {};", None),
    ("Q_DECLARE_METATYPE(Thing)\nconst auto make = [] { return 1; };", "const auto make = [] { return 2; };", None),
]


class TestFolderCheckTest(unittest.TestCase):
    def test_cases(self):
        for first, second, clash in CASES:
            with self.subTest(first=first, second=second), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                (root / "a_test.cpp").write_text(first + "\n")
                (root / "b_test.cpp").write_text(second + "\n")
                stamp = root / "stamp"
                stderr = sys.stderr
                sys.stderr = captured = __import__("io").StringIO()
                try:
                    status = check_test_folder.main([str(stamp), str(root / "a_test.cpp"), str(root / "b_test.cpp")])
                finally:
                    sys.stderr = stderr
                if clash is None:
                    self.assertEqual(status, 0, captured.getvalue())
                    self.assertTrue(stamp.exists())
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(clash, captured.getvalue())
                    self.assertIn("a_test.cpp and", captured.getvalue())
                    self.assertFalse(stamp.exists())


if __name__ == "__main__":
    unittest.main()
