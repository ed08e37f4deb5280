#!/usr/bin/env bash
# Installs the Debian packages Vantora builds and runs with, when they are missing; with
# arguments, those packages instead.
#   bash scripts/install-deps.sh [PACKAGE...]
set -euo pipefail
# librsvg2-bin draws the PNG icons; dpkg-dev, desktop-file-utils, appstream, lintian,
# man-db and bash-completion make and check the Debian package (scripts/package-test.sh);
# openssl makes the certificates of server-setup --tls.
# qt6-base-dev brings Qt Print Support; qt6-charts-dev draws the overview's charts;
# poppler-utils' pdftotext reads the printed documents back in the tests;
# libxlsxwriter writes exported spreadsheets, python3-openpyxl reads them back in tests.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
          qt6-charts-dev poppler-utils
          libsqlite3-dev libsodium-dev libpq-dev postgresql fonts-material-design-icons-iconfont libgl-dev
          librsvg2-bin dpkg-dev desktop-file-utils appstream lintian man-db bash-completion openssl
          libxlsxwriter-dev python3-openpyxl)
if [ $# -gt 0 ]; then
    packages=("$@")
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    # Installing PostgreSQL would start Debian's own cluster and leave it running; the
    # tests start a throwaway one of their own. Services stay down while this installs,
    # unless the machine has its own policy for that already.
    hold=""
    if [ ! -e /usr/sbin/policy-rc.d ]; then
        printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d
        chmod 755 /usr/sbin/policy-rc.d
        hold=/usr/sbin/policy-rc.d
        trap 'rm -f "$hold"' EXIT
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
