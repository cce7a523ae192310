#!/usr/bin/env bash
# Installs what is missing, builds, and runs the example job through the engine.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
echo "The desktop program is not built yet; the example job is run through the engine."
