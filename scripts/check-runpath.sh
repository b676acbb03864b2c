#!/usr/bin/env bash
# Fails when a program or library under the given folders carries an empty or relative entry in
# its RUNPATH or RPATH: the loader reads such an entry against the current folder, so a program
# started from a folder holding a library named like one it needs would load that library.
# Usage: check-runpath.sh <folder>...
set -euo pipefail

status=0
while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || continue
    while IFS= read -r paths; do
        IFS=: read -r -a entries <<<"$paths:"
        for entry in "${entries[@]}"; do
            if [[ "$entry" != /* && "$entry" != '$ORIGIN'* ]]; then
                echo "$file: empty or relative entry in its library search path [$paths]" >&2
                status=1
                break
            fi
        done
    done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f -print0)
exit $status
