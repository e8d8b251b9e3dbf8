#!/bin/bash
# Builds the Debian package of Photonwalk and checks it: its files, its dependencies, its
# desktop entry; unpacks it into a scratch root and starts the unpacked program once without
# a display and, when Xvfb is at hand, once on a virtual X screen, where its window must
# appear; lets apt work out an installation on a machine with nothing installed.
#
# Usage: tools/package.sh [build dir]        (default: build-package in the repository root)
# With PHOTONWALK_SYSTEM_INSTALL=1 (as root) it also installs the package on this machine with
# apt, which fetches the dependencies, and starts /usr/bin/photonwalk the same way.
# With PHOTONWALK_E2E_BUILD=<plain build dir with the tests> it runs the end-to-end tests found
# there (ctest label e2e) on the packaged program, through PHOTONWALK_BIN.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-package}")"
icon_sizes=(16 32 48 64 128 256)
sample_scenes=(telescope.png baffles.png dew-shield.png mirror-walls.png newtonian-200-f4.5.png newtonian-150-f8-sphere.png
  fast-150-f3-sphere.png fast-150-f3-paraboloid.png)
# Named in Depends because the program cannot start or look right without them.
required_depends=(libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic fonts-dejavu-extra)

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

scratch="$(mktemp -d)"
running=""
cleanup() {
  [[ -z "$running" ]] || kill "$running" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "== build in $build"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPHOTONWALK_TESTS=OFF -DPHOTONWALK_BENCH=OFF >/dev/null
fi
# A sanitizer build needs the sanitizer run-times, which the package does not name.
if grep -q '^PHOTONWALK_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  fail "$build is a sanitizer build; give a plain build directory"
fi
cmake --build "$build" -j"$(nproc)"

echo "== cpack -G DEB"
rm -f "$build"/packages/photonwalk_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/packages" >/dev/null
shopt -s nullglob
debs=("$build"/packages/photonwalk_*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one photonwalk_*.deb in $build/packages, found ${#debs[@]}"
deb="${debs[0]}"
echo "$deb"

echo "== control fields"
[[ "$(dpkg-deb -f "$deb" Package)" == photonwalk ]] || fail "the package is not called photonwalk"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Package names alone, alternatives included, versions dropped.
mapfile -t depend_names < <(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | sed '/^$/d')
depends_on() {
  local name
  for name in "${depend_names[@]}"; do [[ "$name" == "$1" ]] && return 0; done
  return 1
}
for package in "${required_depends[@]}"; do
  depends_on "$package" || fail "Depends does not name $package"
done

echo "== files"
dpkg-deb -x "$deb" "$scratch/root"
expected="$(
  echo ./usr/bin/photonwalk
  echo ./usr/share/applications/photonwalk.desktop
  echo ./usr/share/metainfo/io.github.photonwalk.Photonwalk.metainfo.xml
  echo ./usr/share/man/man1/photonwalk.1.gz
  for size in "${icon_sizes[@]}"; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/photonwalk.png"; done
  for scene in "${sample_scenes[@]}"; do echo "./usr/share/photonwalk/scenes/$scene"; done
  echo ./usr/share/photonwalk/photonwalk-materials.gpl
)"
actual="$(cd "$scratch/root" && find . ! -type d)"
diff -u --label expected --label found <(sort <<<"$expected") <(sort <<<"$actual") || fail "the package holds other files than expected (- expected, + found)"
bin="$scratch/root/usr/bin/photonwalk"
scene_dir="$scratch/root/usr/share/photonwalk/scenes"
[[ -x "$bin" ]] || fail "usr/bin/photonwalk is not executable"

# Every library the program links directly must come from a package that Depends names.
owner() {
  local path="$1" candidate
  for candidate in "$path" "${path#/usr}" "/usr$path" "$(readlink -f "$path")"; do
    dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/[:,].*//p' | grep . && return 0
  done
  return 1
}
mapfile -t needed < <(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#needed[@]})) || fail "found no shared libraries that photonwalk needs; readelf failed?"
for library in "${needed[@]}"; do
  path="$(ldd "$bin" | awk -v name="$library" '$1 == name && $2 == "=>" { print $3 }')"
  [[ -n "$path" && "$path" != "not" ]] || fail "$library, needed by photonwalk, is not found on this machine"
  package="$(owner "$path")" || fail "no installed package holds $path ($library)"
  depends_on "$package" || fail "photonwalk links $library from $package, which Depends does not name"
done
echo "links ${#needed[@]} libraries, all from packages in Depends"

for size in "${icon_sizes[@]}"; do
  icon="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/photonwalk.png"
  kind="$(file -b "$icon")"
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "icon ${size}x${size} is: $kind"
done
echo "icons: ${icon_sizes[*]} px"

for scene in "${sample_scenes[@]}"; do
  kind="$(file -b "$scene_dir/$scene")"
  [[ "$kind" == "PNG image data, 1000 x 700,"* ]] || fail "sample scene $scene is: $kind"
done
head -n 1 "$scratch/root/usr/share/photonwalk/photonwalk-materials.gpl" | grep -qx 'GIMP Palette' \
  || fail "photonwalk-materials.gpl is not a GIMP palette"
echo "sample scenes: ${sample_scenes[*]}; material palette"

echo "== desktop entry"
entry="$scratch/root/usr/share/applications/photonwalk.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
value() { awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$entry"; }
[[ "$(value Name)" == Photonwalk ]] || fail "Name is not Photonwalk"
[[ -n "$(value Comment)" ]] || fail "no English Comment"
[[ "$(value 'Comment[ja]')" == *[^[:ascii:]]* ]] || fail "no Japanese Comment[ja]"
[[ "$(value Categories)" == "Education;Science;Physics;" ]] || fail "Categories are not Education;Science;Physics;"
[[ "$(value Exec)" == photonwalk ]] || fail "Exec does not start the packaged photonwalk"
[[ "$(value Icon)" == photonwalk ]] || fail "Icon does not name the packaged icons"

echo "== software centre metadata and manual page"
metainfo="$scratch/root/usr/share/metainfo/io.github.photonwalk.Photonwalk.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejects the metainfo file"
grep -q '<launchable type="desktop-id">photonwalk.desktop</launchable>' "$metainfo" \
  || fail "the metainfo file does not launch photonwalk.desktop"
manual="$scratch/root/usr/share/man/man1/photonwalk.1.gz"
# Rendered as man shows it; any warning of groff or man fails the check.
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >"$scratch/man.txt")"
[[ -z "$man_warnings" ]] || fail "man warns about photonwalk.1: $man_warnings"
for heading in NAME SYNOPSIS OPTIONS "EXIT STATUS" FILES; do
  grep -qx "$heading" "$scratch/man.txt" || fail "the manual page has no $heading section"
done
grep -q -- '--render' "$scratch/man.txt" || fail "the manual page does not describe --render"
echo "metainfo valid; manual page renders without warnings"

# Starts the program at $1 without a display; it must still run after a second and a half.
smoke_offscreen() {
  local program="$1" log="$scratch/offscreen.log" pid
  QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 &
  pid=$!
  running=$pid
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    local status=0
    wait "$pid" || status=$?
    running=""
    cat "$log" >&2
    fail "$program ended within 1.5 s on the offscreen platform (exit status $status)"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  running=""
  echo "offscreen: $program stayed up for 1.5 s"
}

# Starts the program at $1 on a virtual X screen; its window must be mapped within 10 s.
smoke_x() {
  local program="$1"
  if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "X: skipped, xvfb-run or xdotool is not installed"
    return 0
  fi
  # shellcheck disable=SC2016 # the inner script expands its own variables
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    program="$1"; log="$2"
    # Whatever platform the caller chose for its own tests, this start is about X.
    QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    if ! windows="$(timeout 10 xdotool search --sync --onlyvisible --name "^Photonwalk\$")"; then
      cat "$log" >&2
      kill -0 "$pid" 2>/dev/null && echo "no window titled Photonwalk within 10 s" >&2 \
        || echo "the program ended without showing its window" >&2
      exit 1
    fi
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; echo "the program ended after showing its window" >&2; exit 1; }
    echo "X: window $(head -n 1 <<<"$windows") titled Photonwalk is shown"
  ' smoke "$program" "$scratch/x.log" || fail "$program did not show its window on a virtual X screen"
}

echo "== start the unpacked program"
smoke_offscreen "$bin"
smoke_x "$bin"

# An empty dpkg status stands for a machine with nothing installed: apt must find every
# dependency, and theirs, in the archive.
echo "== apt on a machine with nothing installed (simulated)"
if compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  : >"$scratch/empty-status"
  apt-get install -s -q --no-install-recommends -o Dir::State::status="$scratch/empty-status" "$deb" \
    >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt cannot install $deb on a fresh machine"; }
  grep -q '^Inst photonwalk ' "$scratch/apt.log" || fail "apt would not install photonwalk itself"
  echo "apt would install photonwalk and $(($(grep -c '^Inst ' "$scratch/apt.log") - 1)) packages it needs"
else
  echo "skipped: no apt package lists here (apt-get update makes them)"
fi

installed="$bin"
if [[ "${PHOTONWALK_SYSTEM_INSTALL:-0}" == 1 ]]; then
  echo "== install on this machine"
  ((EUID == 0)) || fail "PHOTONWALK_SYSTEM_INSTALL=1 needs root"
  # --reinstall so that a second run replaces the files of an equal version already installed.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall --no-install-recommends "$deb"
  [[ "$(dpkg-query -W -f='${Status} ${Version}' photonwalk)" == "install ok installed $(dpkg-deb -f "$deb" Version)" ]] \
    || fail "photonwalk is not installed after apt-get install"
  cmp -s "$bin" /usr/bin/photonwalk || fail "/usr/bin/photonwalk is not the program from $deb"
  smoke_offscreen /usr/bin/photonwalk
  smoke_x /usr/bin/photonwalk
  installed=/usr/bin/photonwalk
fi

if [[ -n "${PHOTONWALK_E2E_BUILD:-}" ]]; then
  e2e_build="$(realpath -m "$PHOTONWALK_E2E_BUILD")"
  echo "== end-to-end tests of $e2e_build on $installed"
  # Those tests expect a sanitizer's reports from a sanitized program; the packaged one is plain.
  if grep -qs '^PHOTONWALK_SANITIZE:BOOL=ON$' "$e2e_build/CMakeCache.txt"; then
    fail "$e2e_build is a sanitizer build; give a plain build with the tests"
  fi
  count="$(ctest --test-dir "$e2e_build" -N -L e2e 2>/dev/null | sed -n 's/^Total Tests: //p')"
  ((${count:-0} > 0)) || fail "$e2e_build holds no end-to-end tests (label e2e); build it with the tests first"
  PHOTONWALK_BIN="$installed" ctest --test-dir "$e2e_build" -L e2e --output-on-failure -j"$(nproc)" \
    || fail "the end-to-end tests fail on the packaged program"
fi

echo "package ok: $deb"
