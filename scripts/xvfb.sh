#!/usr/bin/env bash
# Runs a command on the xcb platform in a virtual X server of its own (Xvfb with
# Mesa's software OpenGL), for the tests and benchmarks that must see drawn pixels.
# The server picks a free display number itself, so several runs can share the
# machine, and it takes only local connections with a fresh cookie; it stops when
# the command ends, whose exit status this script returns. Works inside the private
# network namespace of scripts/netns.sh.
#   STAGIO_XVFB_SCREEN   the screen, default 1280x1024x24
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "xvfb.sh: Xvfb is not installed (scripts/deps.sh)" >&2; exit 1; }
command -v xauth >/dev/null || { echo "xvfb.sh: xauth is not installed (scripts/deps.sh)" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/stagio-xvfb.XXXXXX") || exit 1
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server reads every cookie of its authority file, whatever display it names.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/server"
: >"$dir/client"
xauth -q -f "$dir/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
mkfifo "$dir/display"
# The server also goes when this script is killed (a test's time-out).
pdeathsig=()
setpriv --help 2>/dev/null | grep -q pdeathsig && pdeathsig=(setpriv --pdeathsig TERM --)
"${pdeathsig[@]}" Xvfb -displayfd 3 -auth "$dir/server" -nolisten tcp -noreset \
  -screen 0 "${STAGIO_XVFB_SCREEN:-1280x1024x24}" 3>"$dir/display" >"$dir/log" 2>&1 &
server_pid=$!
display=
if ! read -r -t 20 display <"$dir/display" || [ -z "$display" ]; then
  echo "xvfb.sh: the X server did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export XAUTHORITY="$dir/client"
xauth -q -f "$XAUTHORITY" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
