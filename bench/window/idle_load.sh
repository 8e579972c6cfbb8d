#!/usr/bin/env bash
# CPU and resident memory of the game in a real window (Xvfb) while nobody touches it.
# Usage: [EXTRA_ARGS="--size 360x640"] bench/window/idle_load.sh [BUILD_DIR] [SECONDS]
# Each case starts the game on its own X display, lets it settle, then reads the process's CPU
# time from /proc/PID/stat over SECONDS and its VmRSS at the end. Needs xvfb (apt-get install xvfb).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-20}
exe=$build/bin/chess
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb missing: apt-get install xvfb" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME ARGS...: one line "NAME  cpu% of one core  RSS MB".
measure() {
    local name=$1
    shift
    mkdir -p "$tmp/$name"
    DISPLAY=$display SDL_AUDIODRIVER=dummy CHESS_LOG_QUIET=1 CHESS_DATA_DIR="$tmp/$name" \
        "$exe" "$@" ${EXTRA_ARGS:-} >"$tmp/$name.log" 2>&1 &
    local pid=$!
    sleep 4
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$name: the game ended early:" >&2
        cat "$tmp/$name.log" >&2
        return 1
    fi
    local t0 c0 t1 c1
    t0=$(date +%s.%N)
    c0=$(cpu_ticks "$pid")
    sleep "$seconds"
    c1=$(cpu_ticks "$pid")
    t1=$(date +%s.%N)
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v c=$((c1 - c0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v rss="$rss" \
        'BEGIN { printf "%-28s cpu %5.1f %%   rss %6.1f MB\n", n, 100 * c / hz / (t1 - t0), rss / 1024 }'
}

measure "first-screen"
measure "untimed-pve-person-to-move" --pve 3 white
measure "untimed-pvp" --pvp
measure "timed-pvp-5min" --pvp --timer 2
measure "timed-pvp-software" --pvp --timer 2 --software
