#!/bin/bash
# Measures what the real window costs in CPU under X (Xvfb and a window manager) for a pointer
# move with the aim preview off, a pointer move with a scatter-fan preview, and a scatter click,
# all in one run. Moves come 100 a second; the program's CPU time is read from the kernel's
# accounts of all its threads (/proc/PID/task/*/schedstat, in nanoseconds) around each part.
#
# Usage: tools/pointer-cost.sh [program] [moves]   (default: build/program/photonwalk, 1000)
# With FLOOR=path/to/pointer-floor (tools/pointer-floor.cpp) the bare window is measured in the
# same run after the program, drawing the program's own scatter click into an image on each click,
# and the click's cost is given against it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/program/photonwalk}")"
moves="${2:-1000}"
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "pointer-cost.sh: $tool is missing (tools/setup-debian.sh installs it)" >&2; exit 1; }
done

scratch="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
# Settings of the run's own, so that nothing of the user's is read or remembered.
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$task" && total=$((total + ns))
  done
  echo "$total"
}

# Starts the program with the given arguments and prints its pid and window.
launch() {
  "${launched:-$program}" "$@" >"$scratch/program.log" 2>&1 &
  local pid=$!
  local window
  window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Photonwalk$' | head -n 1)"
  sleep 1
  echo "$pid $window"
}

# The menu bar's height: the panel, and the picture with it, starts below it.
menu=21
# Scatter kind, the start at (200, 300) of the picture: the end-point role follows by itself.
prepare() {
  local window="$1"
  xdotool mousemove --window "$window" 184 $((728 + menu)) click 1 sleep 0.2
  xdotool mousemove --window "$window" 200 $((300 + menu)) click 1 sleep 0.5
}

# Runs xdotool with the given commands and prints the program's CPU nanoseconds per one of `count`.
measured() {
  local pid="$1" count="$2" before after
  shift 2
  before="$(cpu_ns "$pid")"
  xdotool "$@"
  sleep 0.5
  after="$(cpu_ns "$pid")"
  echo $(((after - before) / count))
}

# Moves the pointer `moves` times, 100 a second, back and forth across the tube and the diagonal,
# and prints the CPU nanoseconds a move cost.
pointer_moves() {
  local pid="$1" window="$2" script=() i x
  for ((i = 0; i < moves; i++)); do
    x=$((300 + (i * 7) % 600))
    script+=(mousemove --window "$window" "$x" $((420 + (i % 50) + menu)) sleep 0.01)
  done
  measured "$pid" "$moves" "${script[@]}"
}

# Clicks `count` times where the pointer is (a scatter fan each time), and prints the CPU
# nanoseconds a click cost.
scatter_clicks() {
  local pid="$1" window="$2" count="$3" script=() i
  xdotool mousemove --window "$window" 450 $((500 + menu)) sleep 0.5
  for ((i = 0; i < count; i++)); do script+=(click 1 sleep 0.02); done
  measured "$pid" "$count" "${script[@]}"
}

ms() { awk -v ns="$1" 'BEGIN { printf "%.3f ms", ns / 1e6 }'; }

# One program started with the given arguments, prepared, measured and ended: prints the CPU of
# a pointer move and of a scatter click.
part() {
  local pid window moves_ns clicks_ns
  read -r pid window < <(launch "$@")
  pids+=("$pid")
  prepare "$window"
  moves_ns="$(pointer_moves "$pid" "$window")"
  clicks_ns="$(scatter_clicks "$pid" "$window" 100)"
  kill "$pid"
  echo "$moves_ns $clicks_ns"
}

read -r off click < <(part)
echo "pointer move, preview off:          $(ms "$off")"
echo "scatter click, preview off:         $(ms "$click")"
if [[ -n "${FLOOR:-}" ]]; then
  # The click's 127 rays as the program draws them: its vector picture's polylines, with their widths.
  "$program" --render "$scratch/click.svg" --kind scatter --start 200,300 --end 450,500 2>/dev/null
  awk '/<g / { if (match($0, /stroke-width="[0-9.]+"/)) width = substr($0, RSTART + 14, RLENGTH - 15) + 0 }
       /<polyline/ { match($0, /points="[^"]*"/); print width, substr($0, RSTART + 8, RLENGTH - 9) }' \
    "$scratch/click.svg" >"$scratch/click.lines"
  read -r _ floor_click < <(POINTER_FLOOR=lines POINTER_FLOOR_LINES="$scratch/click.lines" launched="$(realpath "$FLOOR")" part)
  echo "bare window drawing the same $(wc -l <"$scratch/click.lines") lines: $(ms "$floor_click")"
  awk -v c="$click" -v f="$floor_click" 'BEGIN { printf "a scatter click costs %.2f of the bare window'"'"'s\n", c / f }'
fi
# A program without the preview (an older build, to compare with) stops here.
"$program" --help | grep -q -- --preview || exit 0
read -r preview click_preview < <(part --preview)
echo "pointer move, scatter-fan preview:  $(ms "$preview")"
echo "scatter click, preview on:          $(ms "$click_preview")"
awk -v p="$preview" -v c="$click" 'BEGIN { printf "a previewed move costs %.2f of a scatter click\n", p / c }'
