#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program on an example job. Without
# a display ($DISPLAY or $WAYLAND_DISPLAY) the same example runs through the batch command.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

example=examples/deck1
job=deck1.grd
# The program writes its report TARV2OUT.TXT beside the job, so it works on a copy.
work=$(mktemp -d "${TMPDIR:-/tmp}/meldoran-XXXXXX")
cp "$example"/* "$work"/
rm -f "$work"/TARV2OUT.TXT

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting meldoran on $work/$job"
  exec "$root"/build/bin/meldoran "$work/$job"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running $example/$job"
echo "through the batch command build/bin/tarvik instead of the desktop program."
(cd "$work" && "$root"/build/bin/tarvik "$job")
cat "$work"/TARV2OUT.TXT
echo "Report written to $work/TARV2OUT.TXT"
