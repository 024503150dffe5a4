#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests of a build folder with the real services they use, started for this run only and
# stopped afterwards: a D-Bus session bus with gnome-keyring's Secret Service unlocked, a
# PulseAudio server whose only output is a null sink, and a speech-dispatcher playing on it. HOME and the XDG folders point into a temporary
# folder, so no test touches the user's own keyring, sound server or data.
#   tests/run-tests.sh BUILD_FOLDER [extra ctest arguments, e.g. -R vault]
# In CI (CI=true), or with PARLIMA_REQUIRE_SERVICES=1, every service must start and answer or the run
# fails before any test, and a test that skips fails. Elsewhere a missing service is named in a
# warning and the tests that need it are reported as skipped.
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
required=0
if [[ ${CI:-} == true || ${PARLIMA_REQUIRE_SERVICES:-} == 1 ]]; then
    required=1
    # The test entries read this too: a skipped test fails.
    export PARLIMA_REQUIRE_SERVICES=1
fi

# A service that did not come up: the end of the run when services are required, else a warning.
missing() {
    if ((required)); then
        echo "error: $1; every service is required here (CI=true or PARLIMA_REQUIRE_SERVICES=1)" >&2
        exit 1
    fi
    echo "warning: $1; the tests that need it are skipped" >&2
}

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

# Waits up to ten seconds for a command to succeed.
wait_for() {
    local _
    for _ in $(seq 1 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

session_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetId
}
session_bus >/dev/null 2>&1 || missing "the private D-Bus session bus does not answer"

# Secret Service: an unlocked login keyring with a throwaway password.
eval "$(printf %s parlima-tests | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
keyring_pid=$(pgrep -u "$(id -u)" -n gnome-keyring-d || true)
[[ -n $keyring_pid ]] && pids+=("$keyring_pid")
# The keyring counts as there once it stores and returns a secret without asking for a password.
keyring_stores() {
    printf %s probe | timeout 10 secret-tool store --label="Parlima test probe" parlima-test-probe 1 &&
        [[ $(timeout 10 secret-tool lookup parlima-test-probe 1) == probe ]] &&
        timeout 10 secret-tool clear parlima-test-probe 1
}
keyring_stores || missing "gnome-keyring's Secret Service does not store secrets unlocked"

# Sound: one foreground PulseAudio process with a null sink (norewinds avoids a stall per stream)
# whose monitor is the default input.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-null-sink sink_name=ci_null norewinds=1" --load=module-native-protocol-unix \
    >"$XDG_RUNTIME_DIR/pulseaudio.log" 2>&1 &
pids+=($!)
null_sink() {
    pactl list short sinks | grep -qw ci_null
}
if ! wait_for null_sink; then
    cat "$XDG_RUNTIME_DIR/pulseaudio.log" >&2 || true
    missing "PulseAudio did not start with its null sink"
fi
# Recording: the default input is the null sink's monitor, so a recording hears what plays on it.
pactl set-default-source ci_null.monitor || missing "PulseAudio did not take the null sink's monitor as its input"

# Speech: the Spanish eSpeak NG voices (MBROLA voices do not count).
spanish_voices() {
    espeak-ng --voices=es | awk '{print $5}' | grep -qx 'roa/es\(-419\)\?'
}
spanish_voices || missing "no Spanish eSpeak NG voice (roa/es, roa/es-419) is installed"

# The desktop speech service: a private speech-dispatcher with only its eSpeak NG module, playing on
# the null sink. Its configuration sits in this run's XDG_CONFIG_HOME and its socket in
# XDG_RUNTIME_DIR, where the client library looks, so a server started on demand uses them too.
speechd_config="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speechd_config/modules" "$XDG_RUNTIME_DIR/speech-dispatcher-log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speechd_config/modules/" 2>/dev/null || true
cat >"$speechd_config/speechd.conf" <<CONF
LogLevel 2
LogDir "$XDG_RUNTIME_DIR/speech-dispatcher-log"
DefaultVolume 100
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "es"
AudioOutputMethod "pulse"
CONF
speech_service() {
    [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]] && timeout 5 spd-say -O | grep -qx espeak-ng
}
if command -v speech-dispatcher >/dev/null; then
    speech-dispatcher -s -t 0 -C "$speechd_config" >"$XDG_RUNTIME_DIR/speech-dispatcher.log" 2>&1 &
    pids+=($!)
fi
if wait_for speech_service; then
    export PARLIMA_TEST_SPEECH_SERVICE=1
    # libspeechd reads a voice list (thousands of lines) with strstr over the rest of the reply; under
    # AddressSanitizer's checking strstr that takes seconds instead of milliseconds.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0"
else
    cat "$XDG_RUNTIME_DIR/speech-dispatcher.log" >&2 2>/dev/null || true
    missing "speech-dispatcher with its eSpeak NG module did not start"
fi

# Accessibility: tests labelled end_to_end drive the built program through the AT-SPI bus, which is
# started only when the build has such tests.
accessibility_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
if ctest --test-dir "$build" -N -L end_to_end 2>/dev/null | grep -q '^Total Tests: [1-9]'; then
    launcher=/usr/libexec/at-spi-bus-launcher
    if [[ -x $launcher ]]; then
        "$launcher" --launch-immediately >"$XDG_RUNTIME_DIR/at-spi.log" 2>&1 &
        pids+=($!)
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    fi
    wait_for accessibility_bus || missing "the AT-SPI accessibility bus did not start"
fi

jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
