#!/usr/bin/env bash
# Builds and runs the whole test suite (offscreen, German locale).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bauen.sh
export QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
ctest --test-dir build --output-on-failure -j2 "$@"
