#!/bin/bash
# Builds the fuzzers of the march, the scene-file loader, the command line and the study's angle
# range with clang in build-fuzz and runs each for a bounded time on its committed corpus; any
# crash, sanitizer report, broken property or hang fails the run.
# Usage: tools/fuzz.sh [seconds]   (default 60; FUZZ_SECONDS works too)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${FUZZ_SECONDS:-60}}"
build="$root/build-fuzz"

echo "== fuzzer build (clang, libFuzzer, address and undefined-behaviour sanitizers)"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPHOTONWALK_FUZZ=ON -DPHOTONWALK_TESTS=OFF -DPHOTONWALK_BENCH=OFF -DPHOTONWALK_SANITIZE=OFF >/dev/null
cmake --build "$build" --target photonwalk_march_fuzz photonwalk_scene_fuzz photonwalk_commandline_fuzz photonwalk_angles_fuzz -j"$(nproc)"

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

# Parsing takes microseconds, so a second-long input is a loop that does not end.
echo "== fuzzing the command line for ${seconds} s"
commandline_work="$build/commandline-fuzz-corpus"
mkdir -p "$commandline_work"
status=0
"$build/fuzz/photonwalk_commandline_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -dict="$root/fuzz/commandline.dict" -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$commandline_work" "$root/fuzz/commandline-corpus" || status=$?
if ((status != 0)); then
  echo "command-line fuzzer failed (exit $status); the input that broke it is in $artifacts" >&2
  exit "$status"
fi
echo "command-line fuzzer: no failure in ${seconds} s"

echo "== fuzzing the study's angle range for ${seconds} s"
angles_work="$build/angles-fuzz-corpus"
mkdir -p "$angles_work"
status=0
"$build/fuzz/photonwalk_angles_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$angles_work" "$root/fuzz/angles-corpus" || status=$?
if ((status != 0)); then
  echo "angle-range fuzzer failed (exit $status); the input that broke it is in $artifacts" >&2
  exit "$status"
fi
echo "angle-range fuzzer: no failure in ${seconds} s"
