#!/usr/bin/env bash
# The real programs start under Xvfb, show the game window titled "Quellan 3: Sunken Reach",
# and end with status 0 when that window is closed on the title screen.
# Args: path of "Quellan 3", path of "Quellan 3 DirectX", data folder.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 QUELLAN3 QUELLAN3_DIRECTX DATA_DIR" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to close the window" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data_dir=$(realpath "$3")

# A window manager's close button: a WM_DELETE_WINDOW client message, which SDL turns into a
# quit request (xdotool windowclose would destroy the window under the program instead).
cat >"$work/delete_window.py" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]

class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("message", Message), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None) or sys.exit("no display")
ev = Event()
ev.message.type = 33  # ClientMessage
ev.message.window = int(sys.argv[1])
ev.message.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
ev.message.format = 32
ev.message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, ev.message.window, 0, 0, ctypes.byref(ev)) or sys.exit("XSendEvent failed")
x.XFlush(display)
PY

cat >"$work/one.sh" <<'SH'
#!/usr/bin/env bash
set -uo pipefail
program=$1 data_dir=$2 work=$3
name=$(basename "$program")
run="$work/run" home="$work/home"
rm -rf "$run" "$home" && mkdir -p "$run" "$home"
ln -s "$data_dir" "$run/Quellan 3 Files"
cd "$run"
HOME="$home" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$program" &
pid=$!
window=$(timeout 60 xdotool search --sync --name '^Quellan 3: Sunken Reach$' | head -n 1)
if [[ -z "$window" ]]; then
  echo "$name: no window titled \"Quellan 3: Sunken Reach\"" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
title=$(xdotool getwindowname "$window")
[[ "$title" == "Quellan 3: Sunken Reach" ]] || { echo "$name: title \"$title\"" >&2; kill "$pid"; exit 1; }
sleep 1  # into the frame loop on the title screen
kill -0 "$pid" 2>/dev/null || { echo "$name ended on its own" >&2; exit 1; }
python3 "$work/delete_window.py" "$window" || { kill "$pid"; exit 1; }
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "$name: still running 10 s after the close" >&2
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
status=$?
echo "$name: window \"$title\", ended with status $status"
exit "$status"
SH

for program in "$1" "$2"; do
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/one.sh" "$(realpath "$program")" "$data_dir" "$work"
done
