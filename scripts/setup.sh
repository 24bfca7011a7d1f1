#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache lld qt6-base-dev libfontconfig-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
      libxlsxwriter-dev libzip-dev qpdf poppler-utils fonts-liberation fonts-urw-base35 xvfb xauth libx11-dev libxtst6 python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q || true
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
