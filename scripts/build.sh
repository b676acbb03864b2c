#!/usr/bin/env bash
# Configures and builds Sorrelwick with clang++ into a build folder.
# Usage: build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-"$root/build"}
shift || true

extra=()
[[ "${CI:-}" == "true" ]] && extra+=(-DSORRELWICK_WARNINGS_AS_ERRORS=ON)

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${extra[@]}" "$@" >/dev/null
cmake --build "$build_dir" --parallel
