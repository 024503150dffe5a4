#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Refuses co_await expressions that g++ 12 compiles into a double destruction.

g++ 12 destroys some temporaries of a co_await expression twice when the coroutine suspends: a lambda
closure, an aggregate built with braces (Turn{state}) and an initializer list. The result is a
use-after-free that only shows under load or AddressSanitizer. The rule here is simple: the expression
of a co_await (up to the end of its statement) contains no '{' at all. Build the lambda, aggregate or
list in the statement before, as a named local, and await with std::move:

    auto work = [path]() { return read(path); };
    auto task = runInBackground(std::move(work));
    const QByteArray bytes = co_await std::move(task);

QCoro 0.8 also moves from a non-const lvalue given to co_return, so `co_return m_cache;` empties the
member; return an explicit copy (`co_return Cache(m_cache);`).

Usage: check_coroutine_temporaries.py ROOT [FOLDER ...]
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def strip_comments_and_strings(text: str) -> str:
    """Blanks comments and string/char literals, keeping offsets and line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "uUL8"):
            m = re.match(r'R"([^()\\ ]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def awaited_expression(code: str, start: int) -> str:
    """The text from co_await to the end of its statement or enclosing parenthesis."""
    depth = 0
    i = start
    while i < len(code):
        c = code[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            if depth == 0:
                break
            depth -= 1
        elif c == ";" and depth == 0:
            break
        i += 1
    return code[start:i]


def check(path: pathlib.Path) -> list[str]:
    text = path.read_text(encoding="utf-8", errors="replace")
    code = strip_comments_and_strings(text)
    problems = []
    for match in re.finditer(r"\bco_await\b", code):
        expression = awaited_expression(code, match.start())
        if "{" in expression:
            line = code.count("\n", 0, match.start()) + 1
            problems.append(f"{path}:{line}: co_await expression holds a lambda, braced temporary or "
                            f"initializer list; build it as a named local first (g++ 12 destroys it twice)")
    for match in re.finditer(r"\bco_return\s+(this->)?m_\w+\s*;", code):
        line = code.count("\n", 0, match.start()) + 1
        problems.append(f"{path}:{line}: co_return of a member moves it out (QCoro 0.8); return a copy")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    folders = sys.argv[2:] or ["app", "channels", "host", "tools", "tests", "bench"]
    problems = []
    for folder in folders:
        base = root / folder
        if not base.exists():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                problems.extend(check(path))
    for problem in problems:
        print(problem)
    if problems:
        print(__doc__)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
