#!/usr/bin/env bash
# Installs what is missing, builds and starts TZ-Stagio. Arguments go to the program;
# without any it starts offline (--offline).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Let ccache share its results between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAGIO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target tz-stagio
app=build/release/src/app/tz-stagio
# Without a console to connect to, start the offline session on the stored model.
if [ $# -eq 0 ]; then
  set -- --offline
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting TZ-Stagio in a virtual X server (xvfb-run)."
  exec scripts/netns.sh xvfb-run -a -s "-screen 0 1920x1080x24" "$app" "$@"
fi
exec scripts/netns.sh "$app" "$@"
