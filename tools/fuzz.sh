#!/bin/bash
# Builds the fuzzers of the march and of the scene-file loader with clang in build-fuzz and runs
# each for a bounded time on its committed corpus; any crash, sanitizer report, broken property
# or hang fails the run.
# Usage: tools/fuzz.sh [seconds]   (default 60; FUZZ_SECONDS works too)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${FUZZ_SECONDS:-60}}"
build="$root/build-fuzz"

echo "== fuzzer build (clang, libFuzzer, address and undefined-behaviour sanitizers)"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPHOTONWALK_FUZZ=ON -DPHOTONWALK_TESTS=OFF -DPHOTONWALK_BENCH=OFF -DPHOTONWALK_SANITIZE=OFF >/dev/null
cmake --build "$build" --target photonwalk_march_fuzz photonwalk_scene_fuzz -j"$(nproc)"

# New inputs go to a scratch corpus; the committed one is only read. Findings land in artifacts/.
work="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"

echo "== fuzzing the march for ${seconds} s"
# -timeout: one march is far below a millisecond, so a second-long input means a ray that never ends.
status=0
"$build/fuzz/photonwalk_march_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus" || status=$?
if ((status != 0)); then
  echo "fuzzer failed (exit $status); the input that broke it is in $artifacts" >&2
  exit "$status"
fi
echo "fuzzer: no failure in ${seconds} s"

# A scene file is decoded whole, so a second-long input is a decoder gone astray, not a slow file.
echo "== fuzzing the scene-file loader for ${seconds} s"
scene_work="$build/scene-fuzz-corpus"
mkdir -p "$scene_work"
status=0
"$build/fuzz/photonwalk_scene_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$scene_work" "$root/fuzz/scene-corpus" || status=$?
if ((status != 0)); then
  echo "scene fuzzer failed (exit $status); the input that broke it is in $artifacts" >&2
  exit "$status"
fi
echo "scene fuzzer: no failure in ${seconds} s"
