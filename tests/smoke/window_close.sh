#!/usr/bin/env bash
# The real programs under Xvfb: each shows its window, and closing it the way a window manager
# does (WM_DELETE_WINDOW) ends the program with status 0. "Quellan 3" is run twice: once closing
# its screen-size dialog (Quit), once answering the dialog with OK and closing the game window
# "Quellan 3: Sunken Reach" on the title screen. "Quellan 3 DirectX" shows no dialog.
# Such a normal start and close is quiet: nothing on standard error, and with no sound server
# to talk to (and no sound card) nothing written outside the game's own folders.
# Args: path of "Quellan 3", path of "Quellan 3 DirectX", data folder.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 QUELLAN3 QUELLAN3_DIRECTX DATA_DIR" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to send the close request" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data_dir=$(realpath "$3")

# One run: PROGRAM, then "dialog" (close the dialog), "ok" (OK in the dialog, then close the
# game window) or "game" (close the game window).
cat >"$work/run_one.sh" <<'SH'
#!/usr/bin/env bash
set -uo pipefail
program=$1 how=$2 data_dir=$3 work=$4 here=$5
name=$(basename "$program")
run="$work/run" home="$work/home"
rm -rf "$run" "$home" && mkdir -p "$run" "$home"
ln -s "$data_dir" "$run/Quellan 3 Files"
cd "$run"
# The GL driver is unloaded before a sanitized build's leak check, leaving blocks no
# suppression can name; leaks are the unit tests' business, the close is this test's.
# The sound is the program's own choice, on a machine whose sound servers are out of reach.
env -u SDL_AUDIODRIVER -u XDG_RUNTIME_DIR -u PULSE_SERVER -u PIPEWIRE_REMOTE HOME="$home" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" 2>"$work/stderr" &
pid=$!
# What the program printed: the one line it gives for ending early, or a sanitizer's report.
show_stderr() {
  [[ -s "$work/stderr" ]] || return 0
  echo "$name ($how): printed on standard error:" >&2
  cat "$work/stderr" >&2
}
fail() { echo "$name ($how): $*" >&2; kill -9 "$pid" 2>/dev/null; show_stderr; exit 1; }
find_window() { timeout 60 xdotool search --sync --name "$1" 2>/dev/null | head -n 1; }

if [[ "$how" == "dialog" || "$how" == "ok" ]]; then
  # A fresh HOME has no "always start in this mode" setting, so the dialog comes first.
  window=$(find_window '^Quellan 3$')
  [[ -n "$window" ]] || fail "no screen-size dialog"
  sleep 1
  if [[ "$how" == "ok" ]]; then
    xdotool key --window "$window" Return || fail "cannot press OK"
  fi
fi
if [[ "$how" == "ok" || "$how" == "game" ]]; then
  window=$(find_window '^Quellan 3: Sunken Reach$')
  [[ -n "$window" ]] || fail "no window titled \"Quellan 3: Sunken Reach\""
  sleep 1  # into the frame loop on the title screen
  kill -0 "$pid" 2>/dev/null || fail "ended on its own"
fi
python3 "$here/close_window.py" "$window" || fail "cannot send the close request"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close request"
wait "$pid"
status=$?
echo "$name ($how): ended with status $status"
[[ "$status" -eq 0 ]] || { show_stderr; exit "$status"; }
if [[ -s "$work/stderr" ]]; then
  show_stderr
  exit 1
fi
# A sound card may route through a sound server's own plugins, which are the system's business.
if ! compgen -G "/dev/snd/pcmC*p" >/dev/null; then
  strays=$(cd "$home" && find . -mindepth 1 | grep -v -x -e ./.local -e ./.local/share \
             -e "./.local/share/Tallowick Software.*" || true)
  if [[ -n "$strays" ]]; then
    echo "$name ($how): left files outside the game's folders:" >&2
    echo "$strays" >&2
    exit 1
  fi
fi
SH

run() {
  "$here/../../tools/with_xvfb.sh" -s "-screen 0 1280x800x24" \
    bash "$work/run_one.sh" "$(realpath "$1")" "$2" "$data_dir" "$work" "$here"
}
run "$1" dialog
run "$1" ok
run "$2" game
