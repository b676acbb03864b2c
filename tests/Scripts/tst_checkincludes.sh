#!/usr/bin/env bash
# The include check refuses every include that steps out of a folder with "..", wherever in the
# sources it stands, and passes the includes the project writes.
# Usage: tst_checkincludes.sh <scripts/check-includes.sh>
set -euo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# expected result | file in the tree | the line it holds
cases=(
    'refused|src/Platform/X11/X11Thing.cpp|#include "../../Panel/HistoryPanel.h"'
    'refused|src/Platform/Thing.h|#include "Storage/../Panel/HistoryPanel.h"'
    'refused|src/Platform/Thing.cpp|#include <../Panel/HistoryPanel.h>'
    'refused|src/Platform/Thing.cpp|  #  include   "Platform/..//Panel/HistoryPanel.h"'
    'refused|tests/Platform/tst_thing.cpp|#include "../TestSupport/XvfbSession.h"'
    'refused|bench/bench_thing.cpp|#include "../src/Panel/HistoryPanel.h"'
    'refused|src/Platform/Thing.cpp|#include ".."'
    'passed|src/Platform/Thing.cpp|#include "Platform/Support/Logging.h"'
    'passed|src/Platform/Thing.cpp|#include <QString>'
    'passed|src/Platform/Thing.cpp|#include "Platform/Thing..h"'
    'passed|src/Platform/Thing.cpp|// #include "../../Panel/HistoryPanel.h" was refused'
    'passed|docs/notes.cpp|#include "../elsewhere.h"'
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r expected file line <<<"$entry"
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/src/Platform" "$(dirname "$tree/$file")"
    printf '#include "Platform/Support/Logging.h"\n' >"$tree/src/Platform/Clean.cpp"
    printf '// A file of the fixture.\n%s\n' "$line" >"$tree/$file"
    if bash "$check" "$tree" 2>/dev/null; then result=passed; else result=refused; fi
    if [[ $result != "$expected" ]]; then
        echo "FAIL: $file with '$line' was $result, expected $expected" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0))
