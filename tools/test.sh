#!/bin/bash
# Installs what is missing, builds everything and runs every test: the plain build, the
# sanitizer build (both with the end-to-end tests in a real X server), the fuzzers for a
# bounded time, and the Debian package.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
bash "$root/tools/setup-debian.sh" packages.txt packages-test.txt

echo "== build and test"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== sanitizer build (address, undefined, leaks) and test"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DPHOTONWALK_SANITIZE=ON -DPHOTONWALK_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

echo "== fuzzing the march, the scene-file loader, the command line and the angle range"
bash "$root/tools/fuzz.sh" "${FUZZ_SECONDS:-60}"

echo "== the Debian package, installed and started"
PHOTONWALK_E2E_BUILD="$root/build" bash "$root/tools/package.sh"

echo "all tests passed"
