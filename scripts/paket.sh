#!/usr/bin/env bash
# Builds the program and its Debian package build/torvanis2004_<version>_amd64.deb;
# install it with: apt install ./build/torvanis2004_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bauen.sh
cmake --build build --target package
ls build/torvanis2004_*.deb
