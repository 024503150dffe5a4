#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built Parlima under Xvfb (normal rendering, unlike the offscreen platform), waits until
# its board is drawn and saves a screenshot of the window:
#   tools/screenshot.sh [--size WxH] [--high-contrast] [--text-scale F] [--reduce-motion] [FILE.png] [SECONDS]
#   tools/screenshot.sh --all [FOLDER]   # 1280x720, 800x520, high contrast and text scale 1.5
# SECONDS is how long to wait at most for the board (default 30); the pictures get one more second.
# Parlima runs on a data folder of its own, so the screenshot shows a fresh first profile.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary="$top/build/bin/parlima"
[[ -x $binary ]] || { echo "build Parlima first (tools/setup.sh run)" >&2; exit 1; }

if [[ ${1:-} == --all ]]; then
    folder=$(realpath -m "${2:-$top/build/screenshots}")
    mkdir -p "$folder"
    "$0" --size 1280x720 "$folder/home-1280x720.png"
    "$0" --size 800x520 "$folder/home-800x520.png"
    "$0" --size 1280x720 --high-contrast "$folder/home-1280x720-high-contrast.png"
    "$0" --size 800x520 --high-contrast "$folder/home-800x520-high-contrast.png"
    "$0" --size 1280x720 --text-scale 1.5 "$folder/home-1280x720-text-1.5.png"
    "$0" --size 800x520 --text-scale 1.5 "$folder/home-800x520-text-1.5.png"
    exit 0
fi

size=1280x720
positional=()
while (($#)); do
    case $1 in
        --size) size=$2; shift 2 ;;
        --high-contrast) export PARLIMA_HIGH_CONTRAST=1; shift ;;
        --reduce-motion) export PARLIMA_REDUCE_MOTION=1; shift ;;
        --text-scale) export PARLIMA_TEXT_SCALE=$2; shift 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
out=$(realpath -m "${positional[0]:-$top/build/parlima-screenshot.png}")
wait_seconds=${positional[1]:-30}
width=${size%x*}
height=${size#*x}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export PARLIMA_WINDOW_SIZE=$size PARLIMA_ANNOUNCE_BOARD=1 XDG_DATA_HOME=$data/share XDG_CONFIG_HOME=$data/config
# The window sits at (10, 10); the screen leaves that margin around it.
xvfb-run -a -s "-screen 0 $((width + 20))x$((height + 20))x24" bash -c '
    "$1" 2> "$2/stderr" &
    app=$!
    for _ in $(seq $(( $3 * 10 ))); do
        grep -q "parlima: board shown" "$2/stderr" 2> /dev/null && break
        sleep 0.1
    done
    sleep 1
    import -window root -crop "$4x$5+10+10" +repage "$6"
    kill -TERM "$app"
    wait "$app" || true
' _ "$binary" "$data" "$wait_seconds" "$width" "$height" "$out"
echo "$out"
