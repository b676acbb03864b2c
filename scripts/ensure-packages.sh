#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are not installed yet,
# through sudo when not run as root.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/debian-packages.txt")

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# Another package manager (unattended upgrades, a second build on the machine) can hold apt's and
# dpkg's locks for minutes: wait up to ten minutes for them instead of failing at once.
lock_wait=600
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=$lock_wait)

# apt-get's lock timeout covers dpkg's lock only, not the lock of the package lists, so the update
# is tried again while another process holds that one.
update_package_lists() {
    local deadline=$((SECONDS + lock_wait)) output
    until output=$("${apt_get[@]}" update -qq 2>&1); do
        if [[ "$output" != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
            printf '%s\n' "$output" >&2
            return 1
        fi
        echo "Waiting for another package manager to release the package lists"
        sleep 5
    done
    [[ -z "$output" ]] || printf '%s\n' "$output"
}

update_package_lists
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
