#!/bin/bash
# Installs whichever Debian packages of the given lists (file names in tools/; both packages.txt
# and packages-test.txt when none is given) are missing; installs nothing otherwise. Uses sudo
# when not run as root, and says so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$@")
((${#lists[@]})) || lists=(packages.txt packages-test.txt)
wanted=()
for list in "${lists[@]}"; do
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^#' "$here/$list" | sed '/^\s*$/d')
done
missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "setup-debian.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup-debian.sh: installing them needs root; run this as root, or install sudo first." >&2
    exit 1
  fi
  echo "Not running as root: installing with sudo, which may ask for your password."
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
