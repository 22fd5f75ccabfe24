#!/usr/bin/env bash
# Configures and builds into build/ (program folder: build/torvanis/).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/einrichten.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j2
