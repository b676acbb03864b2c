#!/usr/bin/env bash
# Packs a build into the update archive the updater installs: a .tar.xz of one install tree
# (bin/sorrelwick, lib/sorrelwick with the PDF renderer module, share/applications,
# share/icons). Given the release's secret key, it signs the archive and prints the feed's
# <release> element for it. The archive goes into the build folder, or into RELEASE_DIR when set
# (installs from one build that run at once must not share one archive).
# Usage: [RELEASE_DIR=<folder>] make-release.sh <build-dir> [secret-file]
set -euo pipefail

build_dir=$(cd "${1:?usage: make-release.sh <build-dir> [secret-file]}" && pwd)
secret_file=${2:-}

info=$("$build_dir/bin/sorrelwick" --build-info)
version=$(sed -E 's/^Sorrelwick ([^ ]+) build .*/\1/' <<<"$info")
build=$(sed -E 's/.* build ([0-9]+)$/\1/' <<<"$info")
arch=$(uname -m)
archive="${RELEASE_DIR:-$build_dir}/sorrelwick-$version-$build-$arch.tar.xz"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build_dir" --prefix "$stage/tree" >/dev/null
tar -C "$stage/tree" --owner=0 --group=0 --numeric-owner -cJf "$archive" bin lib share
echo "$archive" >&2

if [[ -n "$secret_file" ]]; then
    signed=$("$build_dir/bin/sorrelwick-sign" sign "$secret_file" "$archive")
    signature=$(sed -n 's/^signature //p' <<<"$signed")
    length=$(sed -n 's/^length //p' <<<"$signed")
    feed=$(sed -n 's/^SORRELWICK_UPDATE_FEED_URL:STRING=//p' "$build_dir/CMakeCache.txt")
    url="${feed%/*}/$(basename "$archive")"
    echo "<release version=\"$version\" build=\"$build\"><archive arch=\"$arch\" url=\"$url\" length=\"$length\" signature=\"$signature\"/></release>"
fi
