#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layering lint refuses upward includes and lets the allowed ones through, on a small tree."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "tools/lint")
import check_layering  # noqa: E402

CASES = [
    # (file, include, refused)
    ("app/domain/a.cpp", "app/core/errors/app_errors.h", False),
    ("app/domain/a.cpp", "app/data/services/x.h", True),
    ("app/core/a.h", "app/domain/models/x.h", True),
    ("app/ui/a.cpp", "app/main/parlima_bootstrap.h", True),
    ("app/main/a.cpp", "app/ui/core/qml/qml_module.h", False),
    ("app/data/a.cpp", "sound/wave_sound.h", False),
    ("channels/a.cpp", "app/core/errors/app_errors.h", True),
    ("sound/a.cpp", "channels/binary_messenger.h", True),
    ("host/a.cpp", "app/main/parlima_application.h", False),
    ("host/a.cpp", "app/main/parlima_bootstrap.h", True),
    ("host/linux/a.cpp", "app/domain/models/aac_symbol.h", True),
    ("host/linux/a.cpp", "sound/wave_sound.h", False),
    ("app/domain/a.cpp", "host/linux/x.h", True),
    ("app/core/a.cpp", "app/ui/core/theme/app_theme.h", True),
    ("app/data/a.cpp", "tests/support/run_task.h", True),
    ("tools/a.cpp", "host/linux/x.h", False),
    ("tests/a.cpp", "app/main/parlima_bootstrap.h", False),
]


class LayeringTest(unittest.TestCase):
    def test_cases(self):
        for source, include, refused in CASES:
            with self.subTest(source=source, include=include), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                path = root / source
                path.parent.mkdir(parents=True)
                path.write_text(f'// x\n#include "{include}"\n#include <QString>\n', encoding="utf-8")
                problems = check_layering.check(root)
                self.assertEqual(bool(problems), refused, problems)
                if refused:
                    self.assertIn(f"{source}:2:", problems[0])


if __name__ == "__main__":
    unittest.main()
