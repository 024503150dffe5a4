#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the skip probe both ways: with services required a skip must fail the run and name what was
# missing; otherwise the run must exit as skipped (77) and list the skip with its reason.
#   tests/support/check_skip_policy.sh PROBE
set -u
probe=$1
reason="the probe's service is missing"

out=$(env CI=true PARLIMA_REQUIRE_SERVICES= "$probe" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 1 ]; then
    echo "check: with CI=true the probe exited $status, not 1" >&2
    exit 1
fi
if ! printf '%s\n' "$out" | grep -q "skipped, but every service is required here.*$reason"; then
    echo "check: with CI=true the failure does not say what was missing" >&2
    exit 1
fi

out=$(env CI= PARLIMA_REQUIRE_SERVICES= "$probe" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 77 ]; then
    echo "check: outside CI the probe exited $status, not 77 (skipped)" >&2
    exit 1
fi
if ! printf '%s\n' "$out" | grep -qx "skipped SkipPolicyProbe.SkipsForWantOfAService: $reason"; then
    echo "check: outside CI the skip is not listed with its reason" >&2
    exit 1
fi
