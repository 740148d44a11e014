#!/usr/bin/env bash
# Installs every Debian package Quorvel needs to build, run and test. Idempotent: when all
# packages are already there it does nothing and prints nothing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6opengl6-dev
  firebird3.0-server-core firebird3.0-server libfbclient2 firebird3.0-utils firebird-dev
  libgl1-mesa-dev
  libreoffice-calc libreoffice-writer libreoffice-l10n-es cups-client
  xdg-utils fonts-dejavu-core fonts-liberation2
  libsodium-dev libssl-dev zlib1g-dev qt6-translations-l10n qt6-pdf-dev poppler-utils
  # lupdate and lrelease, and their CMake functions: the translations of the texts.
  qt6-l10n-tools qt6-tools-dev
  # The peak memory of the command line's runs in the benchmarks (/usr/bin/time).
  time
  # The Debian package and its checks (tests/paquete_deb.sh).
  dpkg-dev debhelper lintian appstream man-db bash-completion
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Instalando paquetes: ${missing[*]}" >&2
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
