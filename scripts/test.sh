#!/usr/bin/env bash
# Installs what is missing, builds Sorrelwick and runs every test.
# Usage: test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-"$root/build"}
shift || true

"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$build_dir" "$@"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
