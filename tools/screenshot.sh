#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built Parlima under Xvfb (normal rendering, unlike the offscreen platform) and saves a
# screenshot of the screen:  tools/screenshot.sh [FILE.png] [SECONDS_TO_WAIT]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$top/build/parlima-screenshot.png}")
wait_seconds=${2:-4}
binary="$top/build/bin/parlima"
[[ -x $binary ]] || { echo "build Parlima first (tools/setup.sh run)" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1300x740x24" bash -c '
    "$1" &
    app=$!
    sleep "$2"
    import -window root "$3"
    kill -TERM "$app"
    wait "$app"
' _ "$binary" "$wait_seconds" "$out"
echo "$out"
