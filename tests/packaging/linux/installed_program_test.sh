#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install layout: installs a build into a temporary prefix, checks where the files went, and
# starts the installed program the way the applications menu does (the desktop entry's command,
# from the home folder, under Xvfb) until its window shows.
#   installed_program_test.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)

if [[ -z ${INSTALLED_PROGRAM_TEST_DISPLAY:-} ]]; then
    exec env INSTALLED_PROGRAM_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1300x740x24" "$0" "$@"
fi

scratch=$(mktemp -d -t parlima-install.XXXXXX)
prefix=$scratch/prefix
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
    [[ -e $scratch/parlima.log ]] && cat "$scratch/parlima.log" >&2
    exit 1
}
wait_for() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log" >&2; fail "install"; }

# Where everything went.
for file in bin/parlima share/applications/org.parlima.Parlima.desktop \
    share/metainfo/org.parlima.Parlima.metainfo.xml share/icons/hicolor/scalable/apps/org.parlima.Parlima.svg \
    share/icons/hicolor/48x48/apps/org.parlima.Parlima.png share/icons/hicolor/256x256/apps/org.parlima.Parlima.png; do
    [[ -f $prefix/$file ]] || fail "missing $file"
done
libraries=$(find "$prefix" -path '*/parlima/libparlima_*.so' | sort)
[[ -n $libraries ]] || fail "no libraries under lib/.../parlima"
if [[ -d $build/bin/data/assets ]]; then
    [[ -d $prefix/share/parlima/assets ]] || fail "the data folder is not in share/parlima"
    [[ ! -e $prefix/bin/data ]] || fail "a data folder beside the installed executable"
fi
# Nothing of the build folder is used by the installed program.
# (Outputs are read whole first: with pipefail an early-ending grep would fail the pipe, not the check.)
for binary in "$prefix/bin/parlima" $libraries; do
    dynamic=$(readelf -d "$binary")
    if [[ $dynamic == *"$build"* ]]; then
        fail "$binary looks for libraries in the build folder"
    fi
done
loaded=$(ldd "$prefix/bin/parlima" | grep libparlima_)
if [[ -z $loaded ]] || grep -v -- "=> $prefix/" <<<"$loaded" >/dev/null; then
    fail "the installed program loads libraries from outside the prefix"
fi

# Mesa's GL driver leaks at exit, which LeakSanitizer would report as the program's failure: a
# sanitizer build draws with Qt Quick's software renderer instead. (grep reads all of ldd's output, so
# that ldd never ends on a broken pipe, which pipefail would count as a failure.)
if ldd "$prefix/bin/parlima" | grep libasan >/dev/null; then
    export QT_QUICK_BACKEND=software
fi

# The menu entry's command, found on PATH, started from the home folder of a fresh session.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.parlima.Parlima.desktop")
[[ $command == parlima ]] || fail "unexpected command in the desktop entry: $command"
mkdir -p -m 700 "$scratch/home" "$scratch/runtime"
dbus-daemon --session --nofork --print-address=3 3>"$scratch/address" >/dev/null 2>&1 &
pids+=($!)
wait_for test -s "$scratch/address" || fail "no session bus"
(cd "$scratch/home" && exec env PATH="$prefix/bin:$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
    DBUS_SESSION_BUS_ADDRESS="$(head -1 "$scratch/address")" QT_QPA_PLATFORM=xcb \
    QT_LOGGING_RULES="parlima.host=true" "$command" >"$scratch/parlima.log" 2>&1) &
parlima=$!
pids+=($parlima)
visible() {
    xdotool search --onlyvisible --name '^Parlima$' >/dev/null 2>&1
}
wait_for visible || fail "the installed Parlima shows no window"
if [[ -d $prefix/share/parlima ]]; then
    grep -qF "data folder: \"$prefix/share/parlima\"" "$scratch/parlima.log" ||
        fail "the installed Parlima does not use share/parlima"
fi
kill -TERM "$parlima"
status=0
wait "$parlima" || status=$?
((status == 0)) || fail "the installed Parlima ended with $status"
echo "installed program: ok"
