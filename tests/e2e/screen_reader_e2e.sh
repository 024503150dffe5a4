#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the accessibility bus in the current D-Bus session and a virtual display, then runs the
# screen-reader walk through Parlima (or the walk named second):
#   tests/e2e/screen_reader_e2e.sh PATH/TO/parlima [WALK.py]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Its daemons write nowhere: they outlive this script by a moment and must not hold the test's output.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 </dev/null &
bus=$!
trap 'pkill -P $bus 2>/dev/null || true; kill $bus 2>/dev/null || true; wait $bus 2>/dev/null || true' EXIT
# Asking whether the name has an owner does not start a second launcher.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
done
# Qt must use the platform's normal rendering and a real X display for AT-SPI.
unset QT_QPA_PLATFORM
# The walks import each other: no byte code is left in the source folder.
export PYTHONDONTWRITEBYTECODE=1
xvfb-run -a -s "-screen 0 1300x740x24" /usr/bin/python3 "$here/${2:-screen_reader_e2e.py}" "$1"
