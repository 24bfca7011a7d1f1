#!/usr/bin/env bash
# Starts the program from a build folder; it finds its sample data beside itself.
set -euo pipefail
build=${1:-build}
exe="$build/drovan"
if [ ! -x "$exe" ]; then echo "The program is not built yet ($exe)." >&2; exit 1; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; starting under Xvfb." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe"
fi
exec "$exe"
