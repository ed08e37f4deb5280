#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test headless,
# the server backend's tests included, then the Debian package's test (scripts/package-test.sh)
# and the reliability suite (scripts/reliability.sh). VANTORA_ATSPI=1 adds the walk-through
# of a whole term over AT-SPI (scripts/atspi-walkthrough.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DVANTORA_WARNINGS_AS_ERRORS=ON
export QT_QPA_PLATFORM=offscreen

# The server backend's tests run against a throwaway PostgreSQL cluster, stopped and
# removed however the run ends; without it they would fail, not skip. The cluster lives
# for the ordinary tests only: the sanitizer build runs the embedded store's tests.
(
    server=$(mktemp -d /tmp/vantora-test-server.XXXXXX)
    control="$PWD/scripts/test-server.sh"
    trap 'bash "$control" stop "$server" || true; rm -rf "$server"' EXIT
    bash "$control" start "$server"
    export VANTORA_TEST_SERVER="$server" VANTORA_REQUIRE_TEST_SERVER=1
    cd build
    ctest --output-on-failure -j2 --timeout 600
)
# A screen reader's walk through a whole term, on a virtual display with its own buses:
# only when asked for, as CI's time is limited and the window tests already drive the
# same accessible interfaces offscreen.
if [ "${VANTORA_ATSPI:-}" = 1 ]; then
    bash scripts/atspi-walkthrough.sh build
fi
bash scripts/package-test.sh
bash scripts/reliability.sh
