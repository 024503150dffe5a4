#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The test files of one folder are linked into one executable: fails when two of them clash.

  check_test_folder.py STAMP FILE...

Two files clash when they use the same test suite name (Google Test would mix their tests, or refuse
two fixtures under one name) or define the same class, struct or function outside an anonymous
namespace (the linker would refuse the second, or keep one of two inline definitions without a word).
On success STAMP is written, so the build checks a folder again only when one of its files changes.
"""

import re
import sys
from pathlib import Path

SUITE_MACROS = {
    "TEST": 0,
    "TEST_F": 0,
    "TEST_P": 0,
    "TYPED_TEST": 0,
    "TYPED_TEST_P": 0,
    "TYPED_TEST_SUITE": 0,
    "TYPED_TEST_SUITE_P": 0,
    "REGISTER_TYPED_TEST_SUITE_P": 0,
    "INSTANTIATE_TEST_SUITE_P": 1,
    "INSTANTIATE_TYPED_TEST_SUITE_P": 1,
}

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")


def strip(text):
    """The source without comments, string and character literals and preprocessor lines."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            i = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""')
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                # A digit separator (1'000).
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out)


def definitions(path):
    """The suite names and the names defined outside anonymous namespaces in one test file."""
    tokens = TOKEN.findall(strip(path.read_text(encoding="utf-8")))
    suites = set()
    defined = set()
    scopes = []  # "anonymous", a namespace's name, or None for any other brace
    statement = []
    i = 0
    while i < len(tokens):
        token = tokens[i]
        if token in SUITE_MACROS and i + 1 < len(tokens) and tokens[i + 1] == "(":
            arguments = []
            depth = 0
            j = i + 1
            while j < len(tokens):
                if tokens[j] == "(":
                    depth += 1
                elif tokens[j] == ")":
                    depth -= 1
                    if depth == 0:
                        break
                elif depth == 1 and tokens[j] != ",":
                    arguments.append(tokens[j])
                j += 1
            position = SUITE_MACROS[token]
            if len(arguments) > position:
                suites.add(arguments[position])
            statement.extend(tokens[i:j + 1])
            i = j + 1
            continue
        if token == "{":
            at_namespace_scope = all(scope is not None for scope in scopes)
            kind = None
            if statement[:1] == ["namespace"] or statement[:2] == ["inline", "namespace"]:
                names = [t for t in statement if t not in ("inline", "namespace", "::")]
                kind = "::".join(names) if names else "anonymous"
            elif at_namespace_scope and "anonymous" not in scopes:
                name = defined_name(statement)
                if name:
                    prefix = "::".join(scope for scope in scopes)
                    defined.add(f"{prefix}::{name}" if prefix else name)
            scopes.append(kind)
            statement = []
        elif token == "}":
            if scopes:
                scopes.pop()
            statement = []
        elif token == ";":
            statement = []
        else:
            statement.append(token)
        i += 1
    return suites, defined


def without_template_heads(statement):
    """The statement without its template <...> parameter lists."""
    out = []
    i = 0
    while i < len(statement):
        if statement[i] == "template" and i + 1 < len(statement) and statement[i + 1] == "<":
            depth = 0
            i += 1
            while i < len(statement):
                depth += {"<": 1, ">": -1}.get(statement[i], 0)
                i += 1
                if depth == 0:
                    break
            continue
        out.append(statement[i])
        i += 1
    return out


def is_name(token):
    return re.fullmatch(r"[A-Za-z_]\w*", token) is not None


def defined_name(statement):
    """The class, struct or function a statement that opens a brace defines, if any."""
    statement = without_template_heads(statement)
    if not statement or statement[0] in ("static", "extern", "enum", "using", "typedef"):
        return None
    if "=" in statement:
        return None
    for keyword in ("class", "struct", "union"):
        if keyword in statement:
            rest = statement[statement.index(keyword) + 1:]
            while rest and rest[0] == "[":
                rest = rest[rest.index("]") + 2:] if "]" in rest else []
            return rest[0] if rest and is_name(rest[0]) else None
    for k, token in enumerate(statement):
        if token != "(" or k == 0:
            continue
        name = statement[k - 1]
        start = k - 1
        if k >= 2 and statement[k - 2] == "operator":
            name = "operator" + name
            start = k - 2
        elif not is_name(name) or name.isupper():
            # A macro's arguments, not a parameter list.
            continue
        while start >= 2 and statement[start - 1] == "::" and is_name(statement[start - 2]):
            name = statement[start - 2] + "::" + name
            start -= 2
        return name
    return None


def main(argv):
    if len(argv) < 2:
        print("usage: check_test_folder.py STAMP FILE...", file=sys.stderr)
        return 2
    stamp = Path(argv[0])
    owners = {}
    for file in argv[1:]:
        suites, defined = definitions(Path(file))
        for suite in suites:
            owners.setdefault(("test suite", suite), []).append(file)
        for name in defined:
            owners.setdefault(("definition of", name), []).append(file)
    clashes = [(what, name, files) for (what, name), files in sorted(owners.items()) if len(files) > 1]
    for what, name, files in clashes:
        print(f"error: {' and '.join(files)} share the {what} `{name}`: the test files of one folder "
              "are linked into one executable, so give each file its own suite names and keep helpers "
              "in an anonymous namespace", file=sys.stderr)
    if clashes:
        return 1
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.write_text("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
