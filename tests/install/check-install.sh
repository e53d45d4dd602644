#!/usr/bin/env bash
# Installs the build with `cmake --install --prefix` into a scratch folder, as people do, and checks
# what a desktop needs: the program (stripped), a desktop entry that desktop-file-validate passes
# without a remark and with one main category, the icon in the hicolor theme; then that the
# installed program, started twice with a fresh home by whoever runs the test (root can write the
# prefix), keeps its settings and database in that home's configuration folder and restores them.
set -euo pipefail
build=$1
fail() { echo "FAIL: $*"; exit 1; }

root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null || true; rm -rf "$root"' EXIT
chmod 755 "$root"
top="$root/prefix"
cmake --install "$build" --prefix "$top" --strip >/dev/null

[ -x "$top/bin/ruliform" ] || fail "no executable bin/ruliform"
if command -v readelf >/dev/null && readelf -S "$top/bin/ruliform" | grep -qE '\.(symtab|debug_info)'; then
    fail "the installed program is not stripped"
fi

entry="$top/share/applications/ruliform.desktop"
[ -f "$entry" ] || fail "no desktop entry"
key() { grep -E "^$1=" "$entry" | head -1 | cut -d= -f2-; }
[ "$(key Type)" = Application ] || fail "Type is not Application"
[ "$(key Name)" = Ruliform ] || fail "Name is not Ruliform"
[ -n "$(key 'Name\[ja\]')" ] || fail "no Japanese name"
[ "$(key Exec)" = ruliform ] || fail "Exec does not start ruliform"
[ "$(key Icon)" = ruliform ] || fail "Icon is not the theme's ruliform"
# One main category, so menus list the program once.
mains=0
for c in $(key Categories | tr ';' ' '); do
    case "$c" in
    AudioVideo | Audio | Video | Development | Education | Game | Graphics | Network | Office | Science | Settings | System | Utility)
        mains=$((mains + 1)) ;;
    esac
done
[ "$mains" -eq 1 ] || fail "$mains main categories in '$(key Categories)'"
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
fi

for size in 16 24 32 48 64 128 256; do
    png="$top/share/icons/hicolor/${size}x${size}/apps/ruliform.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    # The PNG signature, then IHDR's width and height as big-endian words.
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
    wh=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    set -- $wh
    [ $(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 )) -eq "$size" ] || fail "$png is not $size wide"
    [ $(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 )) -eq "$size" ] || fail "$png is not $size high"
done

# The installed program started as the test runs (as root in CI, who may write the prefix's bin):
# it knows itself installed and keeps its files in the configuration folder of the home it is
# given. It is ended with SIGTERM once its database shows that the main window is being made;
# the settings are written as it closes.
home="$root/home"
mkdir -p "$home"
data="$home/.config/Ruliform"
start() {
    env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$top/bin/ruliform" \
        >>"$root/run.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 1200); do
        [ -f "$data/rulif.db3" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -f "$data/rulif.db3" ] || fail "no database in ~/.config/Ruliform: $(cat "$root/run.log")"
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -f "$data/Ruliform.ini" ] || fail "no settings file in ~/.config/Ruliform: $(cat "$root/run.log")"
}
start
[ "$(ls "$top/bin")" = ruliform ] || fail "the program wrote into its folder: $(ls "$top/bin")"
[ "$(stat -c %a "$home/.config")" = 700 ] || fail "~/.config made $(stat -c %a "$home/.config")"
[ "$(stat -c %a "$data")" = 700 ] || fail "~/.config/Ruliform made $(stat -c %a "$data")"
zoom() { tr -d '\r' <"$data/Ruliform.ini" | sed -n 's/^Zoom=//p'; }
[ "$(zoom)" = 5 ] || fail "the first start stored zoom '$(zoom)', not the default 5"

# A changed setting is what the second start shows and so writes back.
sed -i 's/^Zoom=5\r\?$/Zoom=2\r/' "$data/Ruliform.ini"
rm -f "$data/rulif.db3"
start
[ "$(zoom)" = 2 ] || fail "the second start did not restore zoom 2: '$(zoom)'"
[ "$(ls "$top/bin")" = ruliform ] || fail "the program wrote into its folder: $(ls "$top/bin")"
echo "install tree checked"
