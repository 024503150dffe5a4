#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests of a build folder with the real services they use, started for this run only and
# stopped afterwards: a D-Bus session bus with gnome-keyring's Secret Service unlocked, and a
# PulseAudio server whose only output is a null sink. HOME and the XDG folders point into a temporary
# folder, so no test touches the user's own keyring, sound server or data.
#   tests/run-tests.sh BUILD_FOLDER [extra ctest arguments, e.g. -R vault]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: tests/run-tests.sh BUILD_FOLDER [ctest arguments]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift

if [[ -z ${PARLIMA_TEST_SESSION:-} ]]; then
    scratch=$(mktemp -d -t parlima-tests.XXXXXX)
    chmod 700 "$scratch"
    mkdir -m 700 -p "$scratch/home" "$scratch/runtime" "$scratch/data" "$scratch/config" "$scratch/cache"
    status=0
    env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" XDG_DATA_HOME="$scratch/data" \
        XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" PARLIMA_TEST_SESSION=1 \
        dbus-run-session -- "${BASH_SOURCE[0]}" "$build" "$@" || status=$?
    rm -rf "$scratch"
    exit $status
fi

# Inside the private D-Bus session from here on.
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

# Secret Service: an unlocked login keyring with a throwaway password.
eval "$(printf %s parlima-tests | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
keyring_pid=$(pgrep -u "$(id -u)" -n gnome-keyring-d || true)
[[ -n $keyring_pid ]] && pids+=("$keyring_pid")

# Sound: one foreground PulseAudio process with a null sink (norewinds avoids a stall per stream).
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-null-sink sink_name=ci_null norewinds=1" --load=module-native-protocol-unix \
    >"$XDG_RUNTIME_DIR/pulseaudio.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "warning: PulseAudio did not start; sound tests will be skipped" >&2
    cat "$XDG_RUNTIME_DIR/pulseaudio.log" >&2 || true
fi

jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
