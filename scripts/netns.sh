#!/usr/bin/env bash
# Runs a command in a private network namespace with only the loopback interface
# up, so nothing it sends (discovery broadcasts included) leaves this machine.
# STAGIO_REAL_NETWORK=1 runs it on the machine's own network instead.
set -uo pipefail
if [ "${STAGIO_REAL_NETWORK:-0}" = 1 ]; then
  exec "$@"
fi
if unshare -n true 2>/dev/null; then
  exec unshare -n -- bash -c 'ip link set lo up && exec "$@"' netns "$@"
fi
echo "netns: cannot make a private network namespace here; refusing to run with the real network." >&2
echo "netns: run as root, or set STAGIO_REAL_NETWORK=1 to use the machine's network." >&2
exit 1
