#!/usr/bin/env bash
# Builds the Debian package of Vantora into build/ (vantora_VERSION_ARCH.deb), to be
# installed with: apt-get install ./build/vantora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
rm -f build/vantora_*.deb
(cd build && cpack -G DEB >cpack.log) || { cat build/cpack.log >&2; exit 1; }
ls build/vantora_*.deb
