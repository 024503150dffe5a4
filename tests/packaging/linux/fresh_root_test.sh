#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package on a fresh Debian 12: installs the .deb with apt into a new minimal root
# (debootstrap, then chroot), checks that the menu entry's command is the installed program, and
# starts it there as an ordinary user under Xvfb until its window "Parlima" shows.
#   fresh_root_test.sh PARLIMA_DEB
# Needs root (debootstrap, mount, chroot) and the Debian mirror. What it downloads is kept under
# .cache/package-test of the checkout (PARLIMA_PACKAGE_TEST_CACHE): the minimal root as a tarball and
# apt's downloaded packages, so a second run downloads only the package lists.
set -euo pipefail
deb=$(realpath "$1")
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
cache=${PARLIMA_PACKAGE_TEST_CACHE:-$top/.cache/package-test}
mirror=${PARLIMA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=bookworm

if [[ $(id -u) -ne 0 ]]; then
    exec sudo env PARLIMA_PACKAGE_TEST_CACHE="$cache" PARLIMA_DEBIAN_MIRROR="$mirror" "$0" "$deb"
fi

started=$SECONDS
mkdir -p "$cache/archives/partial"
base=$cache/$suite-minbase.tar
if [[ ! -s $base ]]; then
    echo "Making a minimal Debian 12 root (once; kept in $base)"
    scratch=$(mktemp -d -p "$cache")
    debootstrap --variant=minbase "$suite" "$scratch/root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log" >&2; rm -rf "$scratch"; exit 1; }
    tar -C "$scratch/root" -cf "$base.partial" .
    mv "$base.partial" "$base"
    rm -rf "$scratch"
fi

root=$(mktemp -d -t parlima-fresh-root.XXXXXX)
mounted=()
cleanup() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount -l "${mounted[index]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
bind() {
    mkdir -p "$root/$2"
    mount --bind "$1" "$root/$2"
    mounted+=("$root/$2")
}

tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
bind /dev dev
bind "$cache/archives" var/cache/apt/archives
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "deb $mirror $suite main" >"$root/etc/apt/sources.list"
cp "$deb" "$root/tmp/parlima.deb"

in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
echo "Installing $(basename "$deb") into a fresh root"
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    /tmp/parlima.deb xvfb xauth xdotool >"$root/tmp/apt.log" 2>&1 || { tail -30 "$root/tmp/apt.log" >&2; exit 1; }
echo "Installed in $((SECONDS - started)) s"

# The applications menu runs the entry's command, found on PATH.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.parlima.Parlima.desktop")
[[ $(in_root sh -c "command -v $command") == /usr/bin/parlima ]] || { echo "FAIL: $command is not /usr/bin/parlima" >&2; exit 1; }

in_root useradd --create-home --uid 4242 ana
cat >"$root/tmp/start.sh" <<'INNER'
#!/bin/sh
# Starts Parlima under this Xvfb and waits until its window shows, then closes it.
export XDG_RUNTIME_DIR=$(mktemp -d)
parlima >/tmp/parlima-out.log 2>&1 &
app=$!
found=1
for _ in $(seq 1 600); do
    if xdotool search --onlyvisible --name '^Parlima$' >/dev/null 2>&1; then
        found=0
        break
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$app" 2>/dev/null
wait "$app"
status=$?
cat /tmp/parlima-out.log
[ "$found" -eq 0 ] || { echo "FAIL: no window named Parlima" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: Parlima ended with $status" >&2; exit 1; }
echo "the window Parlima showed"
INNER
chmod 755 "$root/tmp/start.sh"
chroot --userspec=4242:4242 "$root" env -i PATH=/usr/bin:/bin HOME=/home/ana LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1300x740x24" /tmp/start.sh
echo "package test: ok in $((SECONDS - started)) s"
