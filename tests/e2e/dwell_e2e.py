#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Parlima as a person with a head pointer meets it: the built program under Xvfb with dwell
selection set in its preferences file, driven only by moving the X pointer (xdotool mousemove) onto
the cards and resting. «YO», then «QUERER» and the group «Bebidas», which are not the first of their
rows, then «AGUA», «Reproducir mensaje» and, in the review, «Reproducir». While resting, a screenshot
must show the dwell ring filling in the accent color; resting on past the choice must not choose the
card again; the message is read back from the accessibility tree, and the null sink must carry speech.

Run by CTest inside tests/run-tests.sh (private D-Bus session, keyring, PulseAudio null sink):
    screen_reader_e2e.sh PATH/TO/parlima dwell_e2e.py
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from screen_pixels import ACCENT, Screenshot, control_named, extents
from screen_reader_e2e import application, find, record_speech, text_of, wait_for, walk

DWELL_MS = 1000
# The dwell ring's stroke, and the ring's size for an item (as DwellRing.qml draws it).
RING_WIDTH = 6


def ring_top(node):
    """The top of the dwell ring drawn over @p node, where its filling starts."""
    x, y, width, height = extents(node)
    size = max(48, min(96, min(width, height) * 0.6))
    return x + width / 2, y + height / 2 - (size / 2 - RING_WIDTH)


def message(app):
    """The cards of the message, as the message lane reads them."""
    cards = []
    for node in walk(app):
        try:
            name = node.name
        except Exception:
            continue
        if ", elemento " in name and node.getState().contains(pyatspi.STATE_SHOWING):
            cards.append(name.split(", elemento ")[0])
    return cards


def rest_on(app, name, then, what):
    """Moves the pointer onto the middle of the control @p name, checks the ring filling over it, and
    waits until @p then holds."""
    control = wait_for(f"the control {name!r}", lambda: control_named(app, name))
    x, y, width, height = extents(control)
    subprocess.run(["xdotool", "mousemove", str(int(x + width / 2)), str(int(y + height / 2))], check=True)
    time.sleep(DWELL_MS / 1000 * 0.45)
    shot = Screenshot()
    top = ring_top(control)
    assert shot.at(*top) == ACCENT, f"no dwell ring filling over {name!r}: {shot.at(*top)} at {top}"
    wait_for(what, then, timeout=10)
    print(f"rested on {name!r}: {what}")


def main():
    parlima = sys.argv[1]
    data = tempfile.mkdtemp(prefix="parlima-dwell-e2e-")
    os.makedirs(os.path.join(data, "Parlima"), mode=0o700)
    settings = {"version": 1, "method": "dwell", "dwellMilliseconds": DWELL_MS}
    with open(os.path.join(data, "Parlima", "preferences.json"), "w", encoding="utf-8") as stored:
        json.dump({"version": 1, "values": {"access.v1.primary": json.dumps(settings)}}, stored)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_DATA_HOME=data)
    # The pointer starts where it rests on nothing.
    subprocess.run(["xdotool", "mousemove", "1295", "735"], check=True)
    process = subprocess.Popen([parlima], env=environment)
    try:
        app = wait_for("Parlima on the accessibility bus", application)
        wait_for("the card YO", lambda: find(app, "YO", pyatspi.ROLE_PUSH_BUTTON))

        rest_on(app, "YO", lambda: message(app) == ["YO"], "the message is «YO»")
        # Resting on: YO is not chosen again.
        time.sleep(DWELL_MS / 1000 * 3)
        assert message(app) == ["YO"], f"resting on YO chose it again: {message(app)}"
        rest_on(app, "QUERER", lambda: message(app) == ["YO", "QUERER"], "the message is «YO QUERER»")
        rest_on(app, "Abrir grupo Bebidas", lambda: find(app, "AGUA", pyatspi.ROLE_PUSH_BUTTON),
                "the group Bebidas is open")
        rest_on(app, "AGUA", lambda: message(app) == ["YO", "QUERER", "AGUA"], "the message is «YO QUERER AGUA»")
        rest_on(app, "Reproducir mensaje", lambda: find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG),
                "the review is open")
        dialog = find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG)
        first = wait_for("the first option", lambda: find(dialog, "Editar opción 1 antes de reproducir"))
        assert text_of(first) == "Yo quiero agua.", f"the first option reads {text_of(first)!r}"
        rest_on(app, "Reproducir", lambda: find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG) is None,
                "the review closed and speaks")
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
