#!/bin/bash
# Installs what building and running needs (if missing), builds Photonwalk and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup-debian.sh" packages.txt
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DPHOTONWALK_TESTS=OFF -DPHOTONWALK_BENCH=OFF >/dev/null
cmake --build "$root/build-release" --target photonwalk -j"$(nproc)"
exec "$root/build-release/program/photonwalk"
