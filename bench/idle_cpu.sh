#!/usr/bin/env bash
# CPU time an idle program takes: starts "Quellan 3" and "Quellan 3 DirectX" under Xvfb with a
# fresh HOME, waits until each sits in its window, and reads the process's user + system time
# (/proc/PID/stat) over ten seconds of the screen-size dialog, the game window of "Quellan 3"
# (after OK in the dialog) and the game window of "Quellan 3 DirectX".
# Usage: bench/idle_cpu.sh [BUILD_DIR]   (default build/release; run `make build` first)
set -euo pipefail
build=$(realpath "${1:-build/release}")
[[ -x "$build/Quellan 3" && -d "$build/Quellan 3 Files" ]] || {
  echo "idle_cpu: no programs and data folder in $build (run make build)" >&2; exit 2; }
if [[ -z "${IDLE_CPU_INNER:-}" ]]; then
  exec env IDLE_CPU_INNER=1 "$(dirname "$0")/../tools/with_xvfb.sh" -s "-screen 0 1280x800x24" \
    bash "$0" "$build"
fi

seconds=10
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The name holds spaces: the fields are counted after its closing parenthesis.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
find_window() { timeout 30 xdotool search --sync --name "$1" 2>/dev/null | head -n 1; }

# measure LABEL PID: percent of one core over the measuring time.
measure() {
  local before after
  before=$(cpu_ticks "$2")
  sleep "$seconds"
  after=$(cpu_ticks "$2")
  awk -v l="$1" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-34s %6.2f s CPU in %d s (%5.1f%% of a core)\n", l, t / hz, s, 100 * t / hz / s }'
}

start() {
  rm -rf "$work/home" && mkdir -p "$work/home"
  cd "$build"
  HOME="$work/home" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$1" 2>"$work/stderr" &
  pid=$!
}

start "./Quellan 3"
window=$(find_window '^Quellan 3$')
sleep 1
measure "Quellan 3, screen-size dialog" "$pid"
xdotool key --window "$window" Return
find_window '^Quellan 3: Sunken Reach$' >/dev/null
sleep 1
measure "Quellan 3, game window" "$pid"
kill "$pid"; wait "$pid" 2>/dev/null || true

start "./Quellan 3 DirectX"
find_window '^Quellan 3: Sunken Reach$' >/dev/null
sleep 1
measure "Quellan 3 DirectX, game window" "$pid"
kill "$pid"; wait "$pid" 2>/dev/null || true
