#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed programs there, with no
# environment variable pointing at the resources: the game must draw exactly what the build
# tree's game draws, and the engine must answer "uci".
# Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
unset CHESS_RESOURCES CHESS_LOG_QUIET

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || {
    cat "$prefix/install.log"
    fail "cmake --install"
}
for file in bin/chess bin/chess-uci share/chess/LocalizationConfig.json \
    share/applications/chess.desktop share/metainfo/chess.metainfo.xml \
    share/icons/hicolor/16x16/apps/chess.png share/icons/hicolor/512x512/apps/chess.png; do
    [ -e "$prefix/$file" ] || fail "$file not installed"
done
[ ! -e "$prefix/bin/resources" ] || fail "resources beside the installed programs"

script=$prefix/look.txt
printf 'wait 1\nscreenshot board\nquit\n' >"$script"
run_game() {  # EXE OUT_DIR
    mkdir -p "$2/data"
    (cd "$2" && CHESS_DATA_DIR="$2/data" "$1" --headless --pvp --script "$script" --out "$2") \
        >"$2/log" 2>&1 || { cat "$2/log"; fail "$1 exited with $?"; }
}
run_game "$prefix/bin/chess" "$prefix/installed"
run_game "$build/bin/chess" "$prefix/built"
if grep '^\[error\]' "$prefix/installed/log"; then fail "the installed game logged errors"; fi
cmp -s "$prefix/installed/board.png" "$prefix/built/board.png" ||
    fail "the installed game draws something else than the build tree's"

printf 'uci\nisready\nquit\n' | "$prefix/bin/chess-uci" >"$prefix/uci.log"
grep -qx uciok "$prefix/uci.log" || fail "chess-uci did not answer uci"
grep -qx readyok "$prefix/uci.log" || fail "chess-uci did not answer isready"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/chess.desktop"
fi
if command -v appstreamcli >/dev/null; then
    # The project has no domain of its own for a reverse-DNS id yet.
    appstreamcli validate --no-net --explain --override=cid-desktopapp-is-not-rdns=info \
        "$prefix/share/metainfo/chess.metainfo.xml" ||
        fail "AppStream metadata"
fi
echo "installed tree OK"
