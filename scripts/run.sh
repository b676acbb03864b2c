#!/usr/bin/env bash
# Installs what is missing, builds Sorrelwick and starts it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/sorrelwick" "$@"
