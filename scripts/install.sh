#!/usr/bin/env bash
# Installs Sorrelwick for the current user into the layout its updater manages:
#   <data>/versions/<build>/   one install tree (bin/sorrelwick, share/…)
#   <data>/current             a relative link to the version that starts
# with <data> = ${XDG_DATA_HOME:-~/.local/share}/Sorrelwick, the desktop entry and icons in the
# user's data folder and ~/.local/bin/sorrelwick linked to current.
# Usage: install.sh [--from-build <build-dir>]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ "${1:-}" == "--from-build" ]]; then
    build_dir=$(cd "${2:?usage: install.sh [--from-build <build-dir>]}" && pwd)
else
    "$root/scripts/ensure-packages.sh"
    "$root/scripts/build.sh" "$root/build"
    build_dir="$root/build"
fi

share=${XDG_DATA_HOME:-$HOME/.local/share}
data="$share/Sorrelwick"
# The archive lives only until it is unpacked, in a folder of this install's own: fast
# compression is enough.
packing=$(mktemp -d)
trap 'rm -rf "$packing"' EXIT
archive=$(RELEASE_DIR="$packing" XZ_OPT="-0 -T0" "$root/scripts/make-release.sh" "$build_dir" \
    2>&1 >/dev/null | tail -n 1)
build=$("$build_dir/bin/sorrelwick" --build-info | sed -E 's/.* build ([0-9]+)$/\1/')

mkdir -p "$data/versions"
chmod 700 "$data"
partial="$data/versions/.$build.partial"
rm -rf "$partial"
mkdir "$partial"
tar -C "$partial" --no-same-owner --no-same-permissions -xJf "$archive"

# The running build's folder is moved aside, never overwritten under it.
if [[ -e "$data/versions/$build" ]]; then
    rm -rf "$data/versions/.$build.aside"
    mv "$data/versions/$build" "$data/versions/.$build.aside"
fi
mv "$partial" "$data/versions/$build"
ln -sfn "versions/$build" "$data/current.new"
mv -T "$data/current.new" "$data/current"

executable="$data/current/bin/sorrelwick"
mkdir -p "$share/applications" "$share/icons" "$HOME/.local/bin"
sed -E "s|^Exec=sorrelwick|Exec=\"$executable\"|" \
    "$data/current/share/applications/sorrelwick.desktop" >"$share/applications/sorrelwick.desktop"
cp -r "$data/current/share/icons/hicolor" "$share/icons/"
ln -sfn "$executable" "$HOME/.local/bin/sorrelwick"
echo "Installed Sorrelwick build $build into $data"
