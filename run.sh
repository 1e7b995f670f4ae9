#!/usr/bin/env bash
# Installs what is missing, builds, places the program in its own program folder
# (program/orvik144 or program/orvik432, ignored by git and kept between runs) and starts it.
#   ./run.sh        orvik144 (144 MHz, category 2IT)
#   ./run.sh 432    orvik432 (432 MHz, category 3IT)
set -euo pipefail
cd "$(dirname "$0")"
band=${1:-144}
case "$band" in
  144|432) ;;
  *) echo "usage: ./run.sh [144|432]" >&2; exit 2 ;;
esac
name="orvik$band"
scripts/deps.sh
scripts/build.sh --target "$name"
folder="program/$name"
mkdir -p "$folder"
cp -f "build/src/app/$name" "$folder/$name"
cd "$folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found: starting $name under xvfb-run (a virtual display)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "./$name"
fi
exec "./$name"
