#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs parlima-bench-startup the way a desktop session starts Parlima: inside a private D-Bus
# session with gnome-keyring's Secret Service unlocked, so the profile store's real path runs (a new
# store on the first, uncounted run, the stored one after it). Without a session bus, the D-Bus
# library starts one through X11 on the first call and activates a keyring that cannot be unlocked,
# which is neither a desktop with a keyring nor one without. HOME and XDG_RUNTIME_DIR point into a
# temporary folder, so the user's own keyring is never touched.
#   xvfb-run -a bench/startup-with-keyring.sh build/bin/parlima-bench-startup [--runs N] [--settle-ms MS]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: bench/startup-with-keyring.sh PATH/TO/parlima-bench-startup [arguments]" >&2
    exit 2
fi

if [[ -z ${PARLIMA_BENCH_SESSION:-} ]]; then
    scratch=$(mktemp -d -t parlima-bench.XXXXXX)
    chmod 700 "$scratch"
    mkdir -m 700 -p "$scratch/home" "$scratch/runtime"
    status=0
    env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" PARLIMA_BENCH_SESSION=1 \
        dbus-run-session -- "${BASH_SOURCE[0]}" "$@" || status=$?
    rm -rf "$scratch"
    exit $status
fi

# Inside the private D-Bus session: an unlocked keyring with a throwaway password. The keyring ends
# by itself when the session bus goes away at the end.
eval "$(printf %s parlima-bench | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
exec "$@"
