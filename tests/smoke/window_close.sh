#!/usr/bin/env bash
# Starts each program under Xvfb, waits for its window, asks the window to close the way a
# window manager does (WM_DELETE_WINDOW) and expects the program to end with status 0.
# Args: path of "Quellan 3", path of "Quellan 3 DirectX", data folder.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 QUELLAN3 QUELLAN3_DIRECTX DATA_DIR" >&2
  exit 2
fi
data_dir=$(realpath "$3")
if ! command -v python3 >/dev/null; then
  echo "python3 is needed to send the close request" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sends WM_DELETE_WINDOW to a window, as the close button of a window manager does.
cat >"$work/close_window.py" <<'PY'
import ctypes, ctypes.util, sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not x11.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event)):
    sys.exit("XSendEvent failed")
x11.XFlush(display)
x11.XCloseDisplay(display)
PY

# Runs one program in its own folder with its own HOME; closes its window; checks the status.
cat >"$work/run_one.sh" <<'SH'
#!/usr/bin/env bash
set -uo pipefail
program=$1 data_dir=$2 work=$3
run="$work/run" home="$work/home"
rm -rf "$run" "$home"
mkdir -p "$run" "$home"
ln -s "$data_dir" "$run/Quellan 3 Files"
cd "$run"
# The GL driver is unloaded before a sanitized build's leak check, leaving blocks no
# suppression can name; leaks are the unit tests' business, the close is this test's.
HOME="$home" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" &
pid=$!
# The game's window; "Quellan 3" alone would be the screen-size dialog, which closes the same way.
window=$(timeout 60 xdotool search --sync --name '^Quellan 3' | head -n 1)
if [[ -z "$window" ]]; then
  echo "no window appeared for $program" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
sleep 1  # let the program reach its frame loop
python3 "$work/close_window.py" "$window" || { kill "$pid"; exit 1; }
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "$program did not end within 10 s of the close request" >&2
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
status=$?
echo "$program ended with status $status"
exit "$status"
SH

for program in "$1" "$2"; do
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run_one.sh" "$(realpath "$program")" "$data_dir" "$work"
done
