#!/usr/bin/env bash
# Builds (which lays out build/torvanis/ with a demo database when it has none) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bauen.sh
exec build/torvanis/torvanis2004 "$@"
