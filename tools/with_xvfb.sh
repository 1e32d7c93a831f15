#!/usr/bin/env bash
# Runs a command under a private Xvfb and returns its exit status.
# Usage: tools/with_xvfb.sh [-s "SERVER ARGS"] COMMAND [ARGS...]
#
# The server picks its own free display number and reports it (-displayfd), so any number of
# these can start at once. `xvfb-run -a` guesses a number from the lock files instead, and two
# runs started together can pick the same one: the second command then talks to a server that
# is not its own and loses it when the first run ends.
#
# -noreset: by default Xvfb starts itself over when its last client leaves, and a connection
# made during that restart is reset. A program that starts its video twice (a test that shuts
# the platform down and starts it again) would meet that; a desktop's server does not restart.
set -uo pipefail
server_args="-screen 0 1280x800x24"
if [[ "${1:-}" == "-s" ]]; then server_args=$2; shift 2; fi
(( $# > 0 )) || { echo "with_xvfb: no command" >&2; exit 2; }

dir=$(mktemp -d)
xpid=
cleanup() {
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkfifo "$dir/display"
# shellcheck disable=SC2086  # the server arguments are words on purpose
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$dir/display" 2>"$dir/server.log" &
xpid=$!
number=
read -r number <"$dir/display"
if [[ -z "$number" ]]; then
  echo "with_xvfb: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi

DISPLAY=":$number" "$@"
