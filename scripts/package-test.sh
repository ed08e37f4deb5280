#!/usr/bin/env bash
# The Debian package, end to end, as root: makes it from build/, checks it (desktop entry,
# AppStream metadata, lintian), installs it with apt-get (so its dependencies must
# resolve), runs the installed programs against settings in a temporary folder, the
# program offscreen until its first screen shows, then purges it and checks that every
# file it installed is gone.
#   VANTORA_PACKAGE_TEST=off  skips it
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${VANTORA_PACKAGE_TEST:-on}" = off ]; then
    exit 0
fi
if [ "$(id -u)" != 0 ]; then
    echo "package test: skipped, installing a package needs root" >&2
    exit 0
fi
bash scripts/install-deps.sh
step() { echo "package test: $*"; }
fail() { echo "package test FAILED: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
[ -n "$version" ] || fail "build/ is not configured; run scripts/build.sh first"
cmake --build build -j2 >/dev/null
rm -f build/vantora_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log >&2; fail "cpack"; }
deb=$(ls "$PWD"/build/vantora_"$version"_*.deb)
step "made $(basename "$deb")"

work=$(mktemp -d /tmp/vantora-package-test.XXXXXX)
cleanup() {
    if dpkg-query -W -f='${Status}' vantora 2>/dev/null | grep -q "install ok installed"; then
        apt-get remove --purge -y -qq vantora >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# What the package holds, and what it must not.
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/vantora usr/bin/vantora-admin \
        usr/share/applications/org.vantora.Vantora.desktop \
        usr/share/metainfo/org.vantora.Vantora.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/org.vantora.Vantora.svg \
        usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/org.vantora.Vantora.png \
        usr/share/man/man1/vantora.1.gz usr/share/man/man1/vantora-admin.1.gz \
        usr/share/bash-completion/completions/vantora-admin \
        usr/share/vantora/fonts/montserrat-latin-400-normal.woff usr/share/vantora/images/logo.svg \
        usr/share/doc/vantora/copyright usr/share/doc/vantora/changelog.gz; do
    [ -f "$work/root/$file" ] || fail "the package lacks /$file"
done
[ "$(ls "$work/root/usr/bin")" = "$(printf 'vantora\nvantora-admin')" ] || fail "usr/bin holds $(ls "$work/root/usr/bin" | tr '\n' ' ')"
# A PNG's width and height are the 4-byte numbers at bytes 16 and 20.
for size in 48 64 128 256; do
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/org.vantora.Vantora.png")
    [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) = "$size" ] && [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) = "$size" ] \
        || fail "the ${size} px icon has another size"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsqlite3-0 libsodium23 libpq5 libxlsxwriter4 fonts-material-design-icons-iconfont; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

step "desktop-file-validate, appstreamcli validate --no-net, lintian"
said=$(desktop-file-validate "$work/root/usr/share/applications/org.vantora.Vantora.desktop" 2>&1) \
    && [ -z "$said" ] || fail "desktop-file-validate: $said"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.vantora.Vantora.metainfo.xml" >"$work/appstream.log" \
    || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
# A warning fails like an error: the package has none (its info tags, kept, are listed in
# the README).
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    grep -v "running with root privileges" "$work/lintian.log" >&2
    fail "lintian"
fi

step "apt-get install ./$(basename "$deb")"
if dpkg-query -W -f='${Status}' vantora 2>/dev/null | grep -q "install ok installed"; then
    apt-get remove --purge -y -qq vantora >/dev/null
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "apt-get install"; }
# Every file the package installed, to look for once it is removed.
dpkg -L vantora | while IFS= read -r path; do [ -d "$path" ] || echo "$path"; done >"$work/installed.txt"

# The installed programs, with nothing of the build on their way and no display.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_LOGGING_RULES="qt.qpa.*=false"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME
cd "$work"
[ "$(env -u QT_QPA_PLATFORM /usr/bin/vantora-admin --version)" = "vantora-admin $version" ] || fail "vantora-admin --version"
[ "$(env -u QT_QPA_PLATFORM /usr/bin/vantora --version)" = "vantora $version" ] || fail "vantora --version"

export VANTORA_SETTINGS="$work/school/deployment.json"
/usr/bin/vantora-admin init-settings >/dev/null
sed -i 's|"dataDirectory": ""|"dataDirectory": "data"|; s|"profileDirectory": ""|"profileDirectory": "profile"|' "$VANTORA_SETTINGS"
grep -q '"dataDirectory": "data"' "$VANTORA_SETTINGS" && grep -q '"profileDirectory": "profile"' "$VANTORA_SETTINGS" \
    || fail "the settings do not name the temporary folders"
/usr/bin/vantora-admin demo >"$work/demo.log" || { cat "$work/demo.log" >&2; fail "vantora-admin demo"; }
grep -q "^Sign in as: " "$work/demo.log" || fail "vantora-admin demo printed no sign-in"
[ -f "$work/school/data/vantora.sqlite3" ] || fail "the demo school is not in the temporary data folder"

step "vantora --check-start, offscreen"
# With the demo school, and on a first start without settings.
check_start() {
    local expected=$1 shown
    shift
    shown=$(env "$@" QT_QPA_PLATFORM=offscreen timeout 120 /usr/bin/vantora --check-start 2>"$work/start.log") \
        && [ "$shown" = "vantora: $expected shown (fonts and pictures: /usr/share/vantora)" ] \
        || { cat "$work/start.log" >&2; fail "vantora --check-start said: $shown"; }
}
check_start loginScreen
check_start newSchoolScreen VANTORA_SETTINGS="$work/first/deployment.json"
[ ! -e "$work/first" ] || fail "the first start wrote before being asked to"

step "manual pages and bash completion"
MANPAGER=cat man vantora-admin 2>/dev/null | grep -q "server-setup" || fail "man vantora-admin"
MANPAGER=cat man vantora 2>/dev/null | grep -q "check-start" || fail "man vantora"
completed=$(bash -c 'source /usr/share/bash-completion/bash_completion
    source /usr/share/bash-completion/completions/vantora-admin
    COMP_LINE="vantora-admin admin r"; COMP_POINT=${#COMP_LINE}
    COMP_WORDS=(vantora-admin admin r); COMP_CWORD=2
    _vantora_admin; echo "${COMPREPLY[*]}"')
[ "$completed" = "remove" ] || fail "completing 'vantora-admin admin r' gave '$completed'"

step "apt-get remove --purge vantora"
apt-get remove --purge -y -qq vantora >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove"; }
left=()
while IFS= read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$work/installed.txt"
for folder in /usr/share/vantora /usr/share/doc/vantora; do
    [ ! -e "$folder" ] || left+=("$folder")
done
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
step "passed: $(wc -l <"$work/installed.txt") files installed, run and removed"
