#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the virtual display shows, for the walks that check what a person sees: screenshots of the
whole screen (ImageMagick's import), pixel colors, and where a control of the accessibility tree is
on the screen."""
import os
import subprocess
import tempfile

import pyatspi

from screen_reader_e2e import walk

# The theme's accent, in which the scanning highlight and the dwell ring are drawn (normal contrast).
ACCENT = (0x00, 0x7C, 0x83)
# The highlight's light gap around the item, then its ring: the middle of the ring lies this far out.
RING_OFFSET = 3 + 3


class Screenshot:
    def __init__(self):
        handle, self.path = tempfile.mkstemp(prefix="parlima-screen-", suffix=".ppm")
        os.close(handle)
        subprocess.run(["import", "-window", "root", "-depth", "8", self.path], check=True, timeout=30)
        with open(self.path, "rb") as image:
            data = image.read()
        os.unlink(self.path)
        # A binary PPM: "P6", width, height, 255, then RGB bytes.
        fields = data.split(maxsplit=4)
        assert fields[0] == b"P6", "import did not write a binary PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def at(self, x, y):
        x, y = int(x), int(y)
        assert 0 <= x < self.width and 0 <= y < self.height, f"({x}, {y}) is off the screen"
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def control_named(root, name):
    """The control called @p name that is shown, the largest when several are (a button's own text
    can carry its name too)."""
    best, area = None, 0
    for node in walk(root):
        try:
            if node.name != name or not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            _, _, width, height = extents(node)
        except Exception:
            continue
        if width * height > area:
            best, area = node, width * height
    return best


def ring_below(node):
    """Where the highlight's ring passes under the middle of @p node."""
    x, y, width, height = extents(node)
    return x + width / 2, y + height + RING_OFFSET
