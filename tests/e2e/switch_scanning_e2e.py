#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Parlima as a person with one switch meets it: the built program under Xvfb with automatic
scanning set in its preferences file, driven only by presses of the space bar sent through the X
server (xdotool). The walk reads what is highlighted from the accessibility tree, as the person
watches the screen, and presses when the highlight is on the way to «YO», «QUERER» and «AGUA», then
on «Reproducir mensaje» and, in the review, «Reproducir»; the null sink must then carry speech.
Before each press on a line of cards or on a control, a screenshot must show the highlight's ring in
the accent color just below it, where the tree says it is on the screen.

Run by CTest inside tests/run-tests.sh (private D-Bus session, keyring, PulseAudio null sink):
    screen_reader_e2e.sh PATH/TO/parlima switch_scanning_e2e.py
"""
import json
import os
import subprocess
import sys
import tempfile
import time

from screen_pixels import ACCENT, Screenshot, control_named, ring_below
from screen_reader_e2e import application, record_speech, wait_for, walk

INTERVAL_MS = 1500
HIGHLIGHT = "Resaltado del escaneo"


def highlight_node(app):
    for node in walk(app):
        try:
            if node.description == HIGHLIGHT:
                return node
        except Exception:
            continue
    return None


def check_ring(app, wanted, label):
    """The ring is on the screen under the control (or the line holding it) that is highlighted."""
    if not wanted.control:
        return
    control = control_named(app, wanted.control)
    assert control is not None, f"no control {wanted.control!r} on the screen"
    shot = Screenshot()
    x, y = ring_below(control)
    assert shot.at(x, y) == ACCENT, \
        f"no ring under {wanted.control!r} while {label!r} is highlighted: {shot.at(x, y)} at ({x}, {y})"


def choose(app, highlight, steps):
    """For each test in @p steps, waits until the highlighted label passes it, checks the ring on the
    screen and presses once."""
    for wanted in steps:
        def current():
            name = highlight.name
            return name if wanted(name) else None
        label = wait_for(f"a highlight {wanted.__doc__}", current, timeout=INTERVAL_MS / 1000 * 40)
        check_ring(app, wanted, label)
        subprocess.run(["xdotool", "key", "space"], check=True)
        print(f"pressed on {label!r}")
        # The highlight moves into the group, or back to the top, before the next look.
        time.sleep(INTERVAL_MS / 1000 / 3)


def named(text, control=None):
    """The highlight on @p text; @p control is the name of the control it is drawn round, when the
    tree has one (zones have none)."""
    def test(name):
        return name == text
    test.__doc__ = f"on {text!r}"
    test.control = control
    return test


def holding(text):
    def test(name):
        return text in name.split(", ") and name != text
    test.__doc__ = f"on a row holding {text!r}"
    test.control = text
    return test


def main():
    parlima = sys.argv[1]
    data = tempfile.mkdtemp(prefix="parlima-switch-e2e-")
    os.makedirs(os.path.join(data, "Parlima"), mode=0o700)
    settings = {"version": 1, "method": "switchScanning", "scanMode": "automatic",
                "intervalMilliseconds": INTERVAL_MS, "loops": 10}
    with open(os.path.join(data, "Parlima", "preferences.json"), "w", encoding="utf-8") as stored:
        json.dump({"version": 1, "values": {"access.v1.primary": json.dumps(settings)}}, stored)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_DATA_HOME=data)
    process = subprocess.Popen([parlima], env=environment)
    try:
        app = wait_for("Parlima on the accessibility bus", application)
        highlight = wait_for("the scanning highlight", lambda: highlight_node(app))
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlima", "windowfocus",
                        "--sync"], check=True, timeout=30)

        choose(app, highlight, [named("Acceso rápido"), holding("YO"), named("YO", "YO")])
        # After a card the scan goes on from its zone.
        choose(app, highlight, [named("Acceso rápido"), holding("QUERER"), named("QUERER", "QUERER")])
        choose(app, highlight, [named("Grupos"), holding("Abrir grupo Bebidas"),
                                named("Abrir grupo Bebidas", "Abrir grupo Bebidas")])
        # The group opened: the scan is inside it at once.
        choose(app, highlight, [holding("AGUA"), named("AGUA", "AGUA")])
        choose(app, highlight, [named("Tu mensaje"), named("Reproducir mensaje", "Reproducir mensaje")])
        # The review opens and its first entry is "Reproducir".
        first = wait_for("the scan in the review", lambda: highlight.name if highlight.name in (
            "Reproducir", "Elegir opción 1") else None)
        assert first == "Reproducir", f"the review is scanned from {first!r}"
        # What tells the tree about the highlight is read with the dialog, not behind it.
        inside = highlight_node(app)
        roles = []
        while inside is not None:
            roles.append(inside.getRoleName())
            inside = inside.parent
        assert "dialog" in roles, f"the highlight's label is outside the review: {roles}"
        choose(app, highlight, [named("Reproducir", "Reproducir")])
        peak, loud = record_speech(4)
        assert peak > 1000 and loud > 1600, f"the null sink carried no speech (peak {peak}, {loud} loud samples)"
        print(f"speech recorded: peak {peak}, {loud} loud samples")
    finally:
        process.terminate()
        try:
            code = process.wait(15)
        except subprocess.TimeoutExpired:
            process.kill()
            code = None
    # Reached only when the walk passed: Parlima must also have ended cleanly (a sanitizer's report
    # at exit, a crash while quitting, a hang all fail the walk).
    assert code == 0, f"Parlima quit with {code}"


if __name__ == "__main__":
    main()
