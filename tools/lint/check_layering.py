#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Refuses an include that points the wrong way between the layers.

The layers, lowest first: channels/ and sound/ (shared by the host and the application), then
app/core, app/domain, app/data, app/ui and app/main. A layer may include itself and any layer below
it, never one above. The host (host/) reaches the application only through its entry header
app/main/parlima_application.h; besides that it includes channels/, sound/ and itself. tools/, bench/
and tests/ may include anything.

Also refused: a layered source that includes tests/, tools/ or bench/.

Usage: check_layering.py ROOT
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# Each layer with the layers it may include (itself included).
ORDER = ["channels", "sound", "app/core", "app/domain", "app/data", "app/ui", "app/main"]
ALLOWED = {
    "channels": {"channels"},
    "sound": {"sound"},
}
for index, layer in enumerate(ORDER[2:], start=2):
    ALLOWED[layer] = set(ORDER[: index + 1])
ALLOWED["host"] = {"channels", "sound", "host"}
HOST_ENTRY = "app/main/parlima_application.h"


def layer_of(path: str):
    """The layer a project-relative path belongs to, or None outside the layered code."""
    for layer in ["app/core", "app/domain", "app/data", "app/ui", "app/main", "channels", "sound", "host"]:
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def check(root: pathlib.Path):
    problems = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        if relative.startswith(("build", ".")):
            continue
        layer = layer_of(relative)
        if layer is None:
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            if "/" not in included:
                continue  # a header beside the source
            target = layer_of(included)
            if target is None:
                if included.startswith(("app/", "tests/", "tools/", "bench/")):
                    line = text.count("\n", 0, match.start()) + 1
                    problems.append(f"{relative}:{line}: includes {included}, which no layer may use")
                continue
            if target in ALLOWED[layer] or (layer == "host" and included == HOST_ENTRY):
                continue
            line = text.count("\n", 0, match.start()) + 1
            problems.append(f"{relative}:{line}: {layer} must not include {included} ({target})")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(pathlib.Path(argv[1]))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point the wrong way between the layers.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
