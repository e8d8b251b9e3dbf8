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
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

# Runs one fuzzer for the bounded time on its committed corpus, new inputs kept in a scratch one.
# Usage: fuzz TITLE NAME CORPUS TIMEOUT [more libFuzzer options]
fuzz() {
  local title="$1" name="$2" corpus="$3" timeout="$4"
  shift 4
  echo "== fuzzing $title for ${seconds} s"
  local scratch="$build/$name-corpus"
  mkdir -p "$scratch"
  local status=0
  "$build/fuzz/photonwalk_${name}_fuzz" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
    "$@" -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$root/fuzz/$corpus" || status=$?
  if ((status != 0)); then
    echo "$title: the fuzzer failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
  echo "$title: no failure in ${seconds} s"
}

# -timeout: one march is far below a millisecond, so a second-long input means a ray that never ends.
fuzz "the march" march corpus 5
# A scene file is decoded whole, so a second-long input is a decoder gone astray, not a slow file.
fuzz "the scene-file loader" scene scene-corpus 10
# Parsing takes microseconds, so a second-long input is a loop that does not end.
fuzz "the command line" commandline commandline-corpus 5 -dict="$root/fuzz/commandline.dict"
fuzz "the study's angle range" angles angles-corpus 5
