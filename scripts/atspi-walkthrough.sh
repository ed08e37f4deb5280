#!/usr/bin/env bash
# Runs a whole term in the built program the way a screen reader does: on a virtual X
# display with a private D-Bus session and its own AT-SPI bus, a fresh demo school in a
# temporary folder, every step done by accessible actions over AT-SPI
# (scripts/atspi-walkthrough.py) and read back with vantora-admin.
#   bash scripts/atspi-walkthrough.sh [BUILD_DIR]     (default: build)
# VANTORA_ATSPI_BACKEND=server keeps the school on a throwaway PostgreSQL cluster
# (scripts/test-server.sh) instead of the embedded store. VANTORA_ATSPI_KEEP=1 keeps the
# temporary folder (the program's log, the school, the accessible tree where a step failed).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
bash scripts/install-deps.sh xvfb at-spi2-core dbus dbus-x11 python3-gi gir1.2-atspi-2.0 python3-pyatspi
for tool in vantora vantora-admin; do
    if [ ! -x "$build/src/$tool" ]; then
        echo "atspi-walkthrough: $build/src/$tool is missing; build first (bash scripts/build.sh)" >&2
        exit 2
    fi
done

work=$(mktemp -d /tmp/vantora-atspi.XXXXXX)
pids=()
cleanup() {
    local status=$?
    # The program first, then the buses and the display it talked to.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    if [ -n "${bus_pid:-}" ]; then kill "$bus_pid" 2>/dev/null || true; fi
    if [ -n "${server:-}" ]; then
        bash scripts/test-server.sh stop "$server" || true
        rm -rf "$server"
    fi
    if [ "${VANTORA_ATSPI_KEEP:-}" = 1 ] || [ "$status" -ne 0 ]; then
        echo "atspi-walkthrough: kept $work (program log: $work/vantora.log)"
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT

# Nothing of the user's own desktop is read or written: home, runtime and config folders
# are inside the temporary one.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER

# The display: Xvfb picks a free number and tells it through a pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 display <"$work/display" || { echo "atspi-walkthrough: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# A private session bus; the accessibility bus is started on it by at-spi-bus-launcher,
# which also starts the registry, as a desktop session would.
bus_info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_info")
bus_pid=$(sed -n 2p <<<"$bus_info")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# A fresh demo school in the temporary folder.
export VANTORA_SETTINGS="$work/school/deployment.json"
mkdir -p "$work/school"
admin="$build/src/vantora-admin"
"$admin" --settings "$VANTORA_SETTINGS" init-settings >/dev/null
sed -i 's|"dataDirectory": ""|"dataDirectory": "data"|; s|"profileDirectory": ""|"profileDirectory": "profile"|' \
    "$VANTORA_SETTINGS"
grep -q '"dataDirectory": "data"' "$VANTORA_SETTINGS" || { echo "atspi-walkthrough: settings not in the temporary folder" >&2; exit 1; }
backend=${VANTORA_ATSPI_BACKEND:-embedded}
if [ "$backend" = server ]; then
    # Outside $work, which only its owner may enter: the cluster runs as "postgres".
    server=$(mktemp -d /tmp/vantora-atspi-server.XXXXXX)
    bash scripts/test-server.sh start "$server"
    "$admin" --settings "$VANTORA_SETTINGS" server-setup --host "$server/socket" --address "$server/socket" \
        >"$work/server-setup.log" 2>&1 || { cat "$work/server-setup.log" >&2; exit 1; }
    grep -q '"backend": "server"' "$VANTORA_SETTINGS" || { echo "atspi-walkthrough: the settings name no server" >&2; exit 1; }
elif [ "$backend" != embedded ]; then
    echo "atspi-walkthrough: VANTORA_ATSPI_BACKEND is embedded or server, not $backend" >&2
    exit 2
fi
echo "atspi-walkthrough: the $backend store, display $DISPLAY, the program's log in $work/vantora.log"
"$admin" --settings "$VANTORA_SETTINGS" demo >"$work/demo.txt"
email=$(sed -n 's/^Sign in as: *//p' "$work/demo.txt")
password=$(sed -n 's/^Password: *//p' "$work/demo.txt")
[ -n "$email" ] && [ -n "$password" ] || { echo "atspi-walkthrough: the demo printed no sign-in" >&2; cat "$work/demo.txt" >&2; exit 1; }

"$build/src/vantora" >"$work/vantora.log" 2>&1 &
vantora_pid=$!
pids+=("$vantora_pid")

/usr/bin/python3 scripts/atspi-walkthrough.py --admin "$admin" --settings "$VANTORA_SETTINGS" --pid "$vantora_pid" \
    --email "$email" --password "$password" --work "$work"
