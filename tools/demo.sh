#!/usr/bin/env bash
# Opens the window on the demo station: a station directory made fresh from data/demo (or the one named
# by DEMO_STATION), and the simulated TNC playing the demo traffic. Options after the build directory go to
# the station (--headless --script FILE runs the demo without a window).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
station=${DEMO_STATION:-"$build/demo-station"}
mkdir -p "$station"
if [ -d "$here/data/demo/station" ]; then cp -r "$here/data/demo/station/." "$station/"; fi
# The directories of backups, track history and beacon logs, which git keeps no empty directory for.
mkdir -p "$station/BAKS" "$station/HSTS" "$station/LOGS"
scenario="$here/data/demo/scenario.txt"
com1=none
[ -f "$scenario" ] && com1="sim-tnc:$scenario"
exec "$build/tavr" --root "$station" --com1 "$com1" --tnc-log "$station/tnc.log" "${@:2}"
