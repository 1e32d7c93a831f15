#!/usr/bin/env bash
# What a player is told when the machine or the data is not as expected. Both real programs:
# - with no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset) end within 5 s with
#   status 1 and one line saying there is no display to show the window on;
# - started in a folder without "Quellan 3 Files" end with status 1 and one line naming the
#   folder looked for and "make build".
# Args: path of "Quellan 3", path of "Quellan 3 DirectX", data folder (unused).
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 QUELLAN3 QUELLAN3_DIRECTX [DATA_DIR]" >&2; exit 2; }

work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
failed=0

# expect_one_line PROGRAM CASE STATUS STDERR_FILE TEXT...: the run ended with status 1 and its
# standard error holds exactly one line of the program's own, containing every TEXT.
expect_one_line() {
  local name=$1 what=$2 status=$3 err=$4
  shift 4
  local ours ok=1 text
  ours=$(grep -c "^$name: " "$err" || true)
  if [[ "$status" -ne 1 ]]; then
    echo "$name ($what): status $status, not 1 (124: still running after 5 s)" >&2
    ok=0
  elif [[ "$ours" -ne 1 ]]; then
    echo "$name ($what): $ours lines of its own on standard error, not 1:" >&2
    ok=0
  else
    for text in "$@"; do
      if ! grep "^$name: " "$err" | grep -qF -- "$text"; then
        echo "$name ($what): the line does not say \"$text\"" >&2
        ok=0
      fi
    done
  fi
  if [[ $ok -eq 1 ]]; then
    echo "$name ($what): $(grep "^$name: " "$err")"
  else
    cat "$err" >&2
    failed=1
  fi
}

# run_case PROGRAM CASE: runs the program in a fresh folder and HOME with the case's
# environment; leaves its status in $status and its standard error in $work/stderr.
run_case() {
  local program=$1 what=$2
  rm -rf "$work/run" "$work/home" && mkdir -p "$work/run" "$work/home"
  local -a env_args=(-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER
                     HOME="$work/home" SDL_AUDIODRIVER=dummy
                     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  # Without a data folder the program gets past the display on purpose, through SDL's
  # invisible driver, to show what it says about the folder.
  [[ "$what" == "no data folder" ]] && env_args+=(SDL_VIDEODRIVER=dummy)
  set +e
  (cd "$work/run" && env "${env_args[@]}" timeout 5 "$program" 2>"$work/stderr" >/dev/null)
  status=$?
  set -e
}

for program in "$(realpath "$1")" "$(realpath "$2")"; do
  name=$(basename "$program")
  run_case "$program" "no display"
  expect_one_line "$name" "no display" "$status" "$work/stderr" \
    "there is no display to show the window on" "DISPLAY and WAYLAND_DISPLAY are not set"
  run_case "$program" "no data folder"
  expect_one_line "$name" "no data folder" "$status" "$work/stderr" \
    "\"$work/run/Quellan 3 Files\"" "make build"
done
exit "$failed"
