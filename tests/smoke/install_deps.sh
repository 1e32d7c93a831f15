#!/usr/bin/env bash
# scripts/install-deps.sh on a user's machine (not root, no sudo), with stand-ins for id,
# dpkg-query and apt-get on PATH: with a package missing it names the apt-get command to run as
# root and ends with status 1, installing nothing; with nothing missing it says nothing and
# ends with 0. Args: ignored (the smoke tests' usual three).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/install-deps.sh"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

cat >"$fake/id" <<'SH'
#!/bin/bash
[[ "${1:-}" == -u ]] && { echo 1000; exit 0; }
exit 1
SH
# Reports every package installed except those listed in $MISSING.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/bash
package=${@: -1}
for m in $MISSING; do [[ "$m" == "$package" ]] && exit 1; done
printf 'install ok installed'
SH
cat >"$fake/apt-get" <<'SH'
#!/bin/bash
touch "$(dirname "$0")/apt-get-ran"
exit 100
SH
chmod +x "$fake/id" "$fake/dpkg-query" "$fake/apt-get"
ln -s "$(command -v grep)" "$fake/grep"

failed=0
# check MISSING WANT_STATUS WANT_TEXT: WANT_TEXT empty means nothing may be printed.
check() {
  local status out
  rm -f "$fake/apt-get-ran"
  set +e
  out=$(MISSING="$1" PATH="$fake" /bin/bash "$script" 2>&1)
  status=$?
  set -e
  if [[ $status -ne $2 ]]; then
    echo "missing \"$1\": status $status, not $2: $out" >&2
    failed=1
  elif [[ -z "$3" && -n "$out" ]] || [[ -n "$3" && "$out" != *"$3"* ]]; then
    echo "missing \"$1\": printed \"$out\", wanted \"$3\"" >&2
    failed=1
  elif [[ -e "$fake/apt-get-ran" ]]; then
    echo "missing \"$1\": apt-get was run without root" >&2
    failed=1
  else
    echo "missing \"$1\": status $status${out:+: $out}"
  fi
}
check "xdotool libpng-dev" 1 "apt-get install --no-install-recommends libpng-dev xdotool"
check "" 0 ""
exit "$failed"
