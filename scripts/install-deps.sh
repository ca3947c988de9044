#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run.
# This is the one list of packages: the run and test commands both call it.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libqt6sql6-odbc qt6-serialport-dev
    unixodbc unixodbc-dev libsqliteodbc odbc-postgresql sqlite3
    postgresql
    libgtest-dev libgmock-dev libbenchmark-dev
    socat proj-bin unzip
    clang-format xvfb xauth
    clang libclang-rt-14-dev lld
    openbox x11-utils libxcb1-dev libxcb-xtest0-dev
    fonts-liberation2 fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
