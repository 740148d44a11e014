#!/usr/bin/env bash
# Builds Quorvel, prepares the program folder (database, templates, manual) and starts the
# program on the embedded database. The folder is $QUORVEL_CARPETA, by default ~/Quorvel, kept
# outside the build tree so that rebuilding never touches an election's data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${QUORVEL_BUILD:-build}"
CARPETA="${QUORVEL_CARPETA:-$HOME/Quorvel}"
mkdir -p "$CARPETA/WTextos"
if [ -z "${QUORVEL_DB:-}" ] && [ ! -f "$CARPETA/MESAS.FDB" ]; then
  "$BUILD_DIR/quorvel-cli" --carpeta "$CARPETA" crear-base
fi
# The manual is ours and always refreshed; document templates are copied only when missing, so
# an office's own edits are never overwritten.
if [ -f "$BUILD_DIR/docs/Manual del usuario.pdf" ]; then
  cp -f "$BUILD_DIR/docs/Manual del usuario.pdf" "$CARPETA/" 2>/dev/null || true
fi
if [ -d data/WTextos ]; then
  cp -rn data/WTextos/. "$CARPETA/WTextos/" 2>/dev/null || true
fi
exec "$BUILD_DIR/quorvel" --carpeta "$CARPETA" "$@"
