#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test headless,
# then the reliability suite (scripts/reliability.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DVANTORA_WARNINGS_AS_ERRORS=ON
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j2 --timeout 600)
bash scripts/reliability.sh
