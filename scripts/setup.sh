#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, and makes the
# German locale the tests print numbers in. Runs as root or through sudo, asking nothing.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache lld qt6-base-dev libfontconfig-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
      libxlsxwriter-dev libzip-dev qpdf poppler-utils fonts-liberation fonts-urw-base35 xvfb xauth libx11-dev libxtst6
      openbox x11-utils locales python3)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q || true
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# de_DE.UTF-8, listed in the system's locale list so that a later locale-gen keeps it.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  echo "Generating the locale de_DE.UTF-8"
  if grep -qE '^[# ]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i -E 's/^[# ]*(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  else
    echo "de_DE.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen > /dev/null
  fi
  $SUDO locale-gen
fi
