#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vantora. On the first run it writes the
# deployment settings, seeds the demo school and prints the demo administrator's sign-in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
settings="${VANTORA_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/vantora/deployment.json}"
if [ ! -f "$settings" ]; then
    ./build/src/vantora-admin --settings "$settings" init-settings
    if ./build/src/vantora-admin --settings "$settings" demo; then
        echo "(The demo sign-in is shown only now; keep it.)"
    else
        echo "No demo school was seeded; add an administrator with: build/src/vantora-admin admin add EMAIL"
    fi
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run Vantora from a desktop session, or under Xvfb: xvfb-run bash scripts/run.sh" >&2
    exit 1
fi
export VANTORA_SETTINGS="$settings"
exec ./build/src/vantora
