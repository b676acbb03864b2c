#!/usr/bin/env bash
# Whatever can write the user's files cannot point the application's own executable at another
# update feed or key: it does not hold the defaults keys that stand in for them in the application
# built for tests (which does, so that this check can see them at all).
# Usage: tst_updatekeysofbuildonly.sh <application> <application built for tests>
set -euo pipefail

# The keys as Qt stores string literals: UTF-16.
holds() {
    local pattern
    pattern=$(printf '%s' "$2" | sed 's/./&\\x00/g')
    grep -a -q -P "$pattern" "$1"
}

for key in updateFeedURL updatePublicKey; do
    holds "$2" "$key" || { echo "FAIL: the application built for tests has no $key" >&2; exit 1; }
    ! holds "$1" "$key" || { echo "FAIL: the application reads $key" >&2; exit 1; }
done
