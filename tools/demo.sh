#!/usr/bin/env bash
# Opens the window on the demo station: a station directory made fresh from data/demo, and the
# simulated TNC playing the demo traffic.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
station="$here/$build/demo-station"
mkdir -p "$station"
if [ -d "$here/data/demo/station" ]; then cp -r "$here/data/demo/station/." "$station/"; fi
scenario="$here/data/demo/scenario.txt"
com1=none
[ -f "$scenario" ] && com1="sim-tnc:$scenario"
exec "$here/$build/tavr" --root "$station" --com1 "$com1" --tnc-log "$station/tnc.log" "${@:2}"
