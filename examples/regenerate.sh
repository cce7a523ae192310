#!/usr/bin/env bash
# Runs tarvik on every example with the arguments in its tarvik.args (one a line) inside its
# folder, rewriting the committed report and node-load files. Look at what changed before
# committing: the tests compare these files byte for byte.
#   examples/regenerate.sh [PATH/TO/tarvik]     (default: build/bin/tarvik)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tarvik="$(realpath "${1:-$here/../build/bin/tarvik}")"
for args in "$here"/*/tarvik.args; do
  folder="$(dirname "$args")"
  mapfile -t arguments < "$args"
  (cd "$folder" && "$tarvik" "${arguments[@]}") || echo "$(basename "$folder"): status $?" >&2
done
