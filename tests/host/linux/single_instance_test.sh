#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One Parlima per desktop session, with the real executable under Xvfb: a second start in the same
# session brings the running window to the front (it takes the keyboard focus) and ends with 0; a
# start in another user's session (its own session bus and data folder) runs on its own.
#   single_instance_test.sh PARLIMA_EXECUTABLE
# Each session is a dbus-daemon of its own, so that no other test's Parlima shares the name.
set -euo pipefail
parlima=$1
# Mesa's GL driver leaks at exit, which LeakSanitizer would report as the program's failure: a
# sanitizer build draws with Qt Quick's software renderer instead. (grep reads all of ldd's output, so
# that ldd never ends on a broken pipe, which pipefail would count as a failure.)
if ldd "$parlima" | grep libasan >/dev/null; then
    export QT_QUICK_BACKEND=software
fi

if [[ -z ${SINGLE_INSTANCE_TEST_DISPLAY:-} ]]; then
    exec env SINGLE_INSTANCE_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1300x740x24" "$0" "$@"
fi

scratch=$(mktemp -d -t parlima-instance.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$scratch"/*.log; do
        [[ -e $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}

# waits until "$@" succeeds, for at most 30 seconds
wait_for() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# session NAME: a session bus and the XDG folders of one user; prints the bus address
session() {
    mkdir -p -m 700 "$scratch/$1/data" "$scratch/$1/config" "$scratch/$1/runtime"
    dbus-daemon --session --nofork --print-address=3 3>"$scratch/$1/address" >/dev/null 2>&1 &
    pids+=($!)
    wait_for test -s "$scratch/$1/address" || fail "no session bus for $1"
}

# start NAME LOG: starts Parlima in the session NAME in the background
start() {
    env DBUS_SESSION_BUS_ADDRESS="$(head -1 "$scratch/$1/address")" XDG_DATA_HOME="$scratch/$1/data" \
        XDG_CONFIG_HOME="$scratch/$1/config" XDG_RUNTIME_DIR="$scratch/$1/runtime" \
        QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="parlima.host=true" "$parlima" >"$scratch/$2.log" 2>&1 &
    pids+=($!)
    last_pid=$!
}

windows() {
    xdotool search --onlyvisible --name '^Parlima$' 2>/dev/null | wc -l
}
has_windows() {
    [[ $(windows) -ge $1 ]]
}
focused() {
    [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$1" ]]
}

session ana
start ana first
first=$last_pid
wait_for has_windows 1 || fail "the first start shows no window"
window=$(xdotool search --onlyvisible --name '^Parlima$')
# Nothing has the focus yet: Xvfb has no window manager to give it.
focused "$window" && fail "the window had the focus before the second start"

# A second start in the same session.
status=0
env DBUS_SESSION_BUS_ADDRESS="$(head -1 "$scratch/ana/address")" XDG_DATA_HOME="$scratch/ana/data" \
    XDG_CONFIG_HOME="$scratch/ana/config" XDG_RUNTIME_DIR="$scratch/ana/runtime" \
    QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="parlima.host=true" timeout 60 "$parlima" >"$scratch/second.log" 2>&1 || status=$?
((status == 0)) || fail "the second start ended with $status"
wait_for focused "$window" || fail "the running window did not come to the front"
kill -0 "$first" 2>/dev/null || fail "the first Parlima ended"
[[ $(windows) -eq 1 ]] || fail "the second start opened a window of its own"
grep -q "asked it to come to the front" "$scratch/second.log" || fail "the second start did not hand over"

# Another user: another session bus and another data folder; both run side by side.
session bruno
start bruno other
other=$last_pid
wait_for has_windows 2 || fail "the other user's Parlima shows no window"
kill -0 "$other" 2>/dev/null || fail "the other user's Parlima ended"
grep -q "owns the session name" "$scratch/other.log" || fail "the other user's Parlima did not own its session"

# Both close normally.
for pid in "$first" "$other"; do
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "a Parlima ended with $status after SIGTERM"
done
echo "one instance per session: ok"
