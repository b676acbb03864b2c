#!/usr/bin/env bash
# Fails on an include whose path holds a ".." step, in the sources under src/, tests/ and bench/.
# Each layer's library sees only the headers of the layers it links (cmake/Layers.cmake), but a
# ".." walks around that: "../../Panel/HistoryPanel.h" from the file's own folder, or
# "Storage/../Panel/HistoryPanel.h" through a library's include root, reaches any layer's header
# and still builds, and the link cannot catch it since every program links every layer. Project
# headers are included by their path under src/, which never needs "..".
# Usage: check-includes.sh [<tree>]   (the repository by default)
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

folders=()
for folder in src tests bench; do
    [[ -d $folder ]] && folders+=("$folder")
done
((${#folders[@]})) || exit 0

# A ".." step: at the start of the path or after a "/", and followed by "/" or the path's end.
climbing='^\s*#\s*include(_next)?\s*[<"]([^">]*/)?\.\.(/|[">])'
if found=$(grep -rnP "$climbing" "${folders[@]}" --include='*.cpp' --include='*.h' \
    --include='*.cc' --include='*.c' --include='*.hpp' --include='*.in'); then
    echo "$found" >&2
    echo "Includes with \"..\" above: include project headers by their path under src/" \
        "(\"Platform/Support/Logging.h\"), so that each layer sees only the layers it links." >&2
    exit 1
fi
