#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${QUORVEL_BUILD:-build}"
cd "$BUILD_DIR"
ctest --output-on-failure -j2 "$@"
