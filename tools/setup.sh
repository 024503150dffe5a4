#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Parlima and builds it.
#   tools/setup.sh run        install what is missing, build, start Parlima
#   tools/setup.sh test       install what is missing, build, run every test in the build run makes
#   tools/setup.sh sanitize   the same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build
#   tools/setup.sh fuzz [SECONDS]  the fuzz harnesses (clang, libFuzzer) in build-fuzz, SECONDS each (60)
#   tools/setup.sh packages   only install what is missing
#   tools/setup.sh package    build the Debian package build/parlima_<version>_<arch>.deb
#   tools/setup.sh package-test  build it, install it into a fresh Debian 12 root and start it there
# Packages come from tools/debian-packages.txt. The ARASAAC data is read from ../shared/data/arasaac
# beside the checkout, or from the folder named by PARLIMA_ARASAAC_DIR.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-}
case "$mode" in
    run | test | sanitize | fuzz | packages | package | package-test) ;;
    *)
        echo "usage: tools/setup.sh run|test|sanitize|fuzz [SECONDS]|packages|package|package-test" >&2
        exit 2
        ;;
esac

packages() {
    # Every group for tests; the app needs build, run and data tools.
    local groups='build|run|data'
    [[ $mode == run ]] || groups='build|run|data|test'
    if [[ $mode == fuzz ]]; then
        groups='build|fuzz'
    fi
    if [[ $mode == package || $mode == package-test ]]; then
        groups='build|run|data|package'
    fi
    grep -E "^($groups):" "$top/tools/debian-packages.txt" | cut -d: -f2 | tr ' ' '\n' | sed '/^$/d' | sort -u
}

install_missing() {
    local missing=()
    local package
    for package in $(packages); do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    local folder=$1
    shift
    local arasaac=${PARLIMA_ARASAAC_DIR:-$top/../shared/data/arasaac}
    # PARLIMA_LINE_TABLES_ONLY=ON in the environment (as .ci/run sets it) keeps only line tables as
    # debug information in this folder too.
    local options=()
    if [[ -n ${PARLIMA_LINE_TABLES_ONLY:-} ]]; then
        options+=("-DPARLIMA_LINE_TABLES_ONLY=$PARLIMA_LINE_TABLES_ONLY")
    fi
    cmake -S "$top" -B "$top/$folder" -G Ninja -DPARLIMA_ARASAAC_DIR="$arasaac" "${options[@]}" "$@"
    cmake --build "$top/$folder"
}

install_missing
case "$mode" in
    packages) ;;
    run)
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        exec "$top/build/bin/parlima"
        ;;
    test)
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        exec "$top/tests/run-tests.sh" "$top/build"
        ;;
    fuzz)
        # Only the harnesses and the libraries they link are built.
        CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DPARLIMA_FUZZ=ON -DBUILD_TESTING=OFF -DPARLIMA_ARASAAC_DIR=
        cmake --build "$top/build-fuzz" --target parlima_fuzzers
        exec "$top/tests/fuzz/run-fuzzers.sh" "$top/build-fuzz" "${2:-60}"
        ;;
    sanitize)
        # The benchmarks mean nothing with the sanitizers: only what the tests run is built. The
        # reports need file and line only: line tables are the debug information.
        build build-asan -DCMAKE_BUILD_TYPE=Debug -DPARLIMA_SANITIZE=ON -DPARLIMA_LINE_TABLES_ONLY=ON \
            -DPARLIMA_BENCH=OFF
        exec "$top/tests/run-tests.sh" "$top/build-asan"
        ;;
    package | package-test)
        # The package installs under /usr; the same build folder serves the tests.
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
        (cd "$top/build" && cpack --config CPackConfig.cmake)
        deb=$(ls -t "$top"/build/parlima_*.deb | sed -n 1p)
        echo "$deb"
        if [[ $mode == package-test ]]; then
            exec "$top/tests/packaging/linux/fresh_root_test.sh" "$deb"
        fi
        ;;
esac
