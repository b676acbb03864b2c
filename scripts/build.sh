#!/usr/bin/env bash
# Configures and builds Sorrelwick with clang++ into a build folder.
# Usage: build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-"$root/build"}
shift || true

extra=()
[[ "${CI:-}" == "true" ]] && extra+=(-DSORRELWICK_WARNINGS_AS_ERRORS=ON -DSORRELWICK_LINE_TABLES_ONLY=ON)
# ccache keys on paths relative to the checkout, so clones and work trees share their objects.
if command -v ccache >/dev/null; then
    extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
    # The large targets compile against precompiled headers (cmake/BuildSpeed.cmake).
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${extra[@]}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}"
