#!/usr/bin/env bash
# scripts/install.sh --from-build into a temporary HOME and XDG_DATA_HOME: the side-by-side
# layout, the desktop entry's absolute Exec, the link in ~/.local/bin, the installed build
# answering --build-info as this build, and a reinstall of the same build over it; with "signed",
# a release archive signed by a build that updates itself.
# Usage: tst_install.sh <build-dir> <source-dir> [signed]
set -euo pipefail

build_dir=$1
root=$2
signed=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data home"
mkdir -p "$HOME"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expected=$("$build_dir/bin/sorrelwick" --build-info)
build=$(sed -E 's/.* build ([0-9]+)$/\1/' <<<"$expected")
data="$XDG_DATA_HOME/Sorrelwick"

for round in first again; do
    "$root/scripts/install.sh" --from-build "$build_dir" >/dev/null
    [[ "$(readlink "$data/current")" == "versions/$build" ]] || fail "$round: current is $(readlink "$data/current")"
    [[ "$(stat -c %a "$data")" == 700 ]] || fail "$round: the data folder is not private"
    [[ "$("$data/current/bin/sorrelwick" --build-info)" == "$expected" ]] || fail "$round: --build-info"
    grep -qxF "Exec=\"$data/current/bin/sorrelwick\" %u" "$XDG_DATA_HOME/applications/sorrelwick.desktop" \
        || fail "$round: Exec is $(grep ^Exec "$XDG_DATA_HOME/applications/sorrelwick.desktop")"
    [[ "$(readlink "$HOME/.local/bin/sorrelwick")" == "$data/current/bin/sorrelwick" ]] || fail "$round: the link"
    [[ -f "$XDG_DATA_HOME/icons/hicolor/scalable/apps/sorrelwick.svg" ]] || fail "$round: the icon"
    [[ ! -e "$data/versions/.$build.partial" && ! -e "$data/current.new" ]] || fail "$round: leftovers"
done
if [[ "$signed" != signed ]]; then
    echo "PASS: installed build $build twice"
    exit 0
fi
# A signed release: the feed entry names the archive's exact length and a 64-byte signature.
"$build_dir/bin/sorrelwick-sign" keygen "$scratch/secret" >"$scratch/public"
[[ "$(stat -c %a "$scratch/secret")" == 600 ]] || fail "the secret key is readable by others"
entry=$(RELEASE_DIR="$scratch" XZ_OPT="-0 -T0" "$root/scripts/make-release.sh" "$build_dir" \
    "$scratch/secret" 2>"$scratch/archive")
archive=$(tail -n 1 "$scratch/archive")
length=$(stat -c %s "$archive")
grep -qE "^<release version=\"[^\"]+\" build=\"$build\"><archive arch=\"$(uname -m)\" url=\"[^\"]*/$(basename "$archive")\" length=\"$length\" signature=\"[A-Za-z0-9+/]{86}==\"/></release>$" <<<"$entry" \
    || fail "the feed entry: $entry"
echo "PASS: installed build $build twice; signed a release"
