#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built Parlima under Xvfb on a private D-Bus session with the accessibility bus and an
# unlocked keyring, on a fresh data folder, and opens every dialog of the menu through the
# accessibility tree (tools/screens/menu_dialogs.py), saving screenshots when a folder is given:
#   tools/screens/menu_dialogs.sh [--size WxH] [--high-contrast] [--text-scale F] [--shots FOLDER]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
binary="$top/build/bin/parlima"
[[ -x $binary ]] || { echo "build Parlima first" >&2; exit 1; }

size=800x520
suffix=""
shots=()
while (($#)); do
    case $1 in
        --size) size=$2; shift 2 ;;
        --high-contrast) export PARLIMA_HIGH_CONTRAST=1; suffix+="-high-contrast"; shift ;;
        --text-scale) export PARLIMA_TEXT_SCALE=$2; suffix+="-text-$2"; shift 2 ;;
        --shots) mkdir -p "$2"; shots=(--shots "$(realpath "$2")"); shift 2 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
width=${size%x*}
height=${size#*x}
data=$(mktemp -d)
chmod 700 "$data"
trap 'rm -rf "$data"' EXIT
mkdir -m 700 -p "$data/home" "$data/runtime"
export HOME=$data/home XDG_RUNTIME_DIR=$data/runtime XDG_DATA_HOME=$data/share XDG_CONFIG_HOME=$data/config
export PARLIMA_WINDOW_SIZE=$size QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

dbus-run-session -- bash -c '
    set -euo pipefail
    eval "$(printf %s parlima | gnome-keyring-daemon --unlock --components=secrets)" > /dev/null
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    xvfb-run -a -s "-screen 0 ${2}x${3}x24" bash -c "
        \"\$1\" 2> \"\$2/stderr\" &
        app=\$!
        sleep 2
        xdotool search --name Parlima windowmove --sync 0 0 > /dev/null 2>&1 || true
        status=0
        /usr/bin/python3 \"\$3\" --suffix=\"\$4\" \${@:5} || status=\$?
        kill -TERM \$app
        wait \$app || true
        exit \$status
    " _ "$1" "$4" "$5" "$6" "${@:7}"
    status=$?
    kill $bus 2> /dev/null || true
    exit $status
' _ "$binary" "$width" "$height" "$data" "$top/tools/screens/menu_dialogs.py" "$suffix" "${shots[@]}"
