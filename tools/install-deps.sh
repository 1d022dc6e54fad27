#!/usr/bin/env bash
# Installs the Debian packages of one use of the project, when any is missing:
#   tools/install-deps.sh demo   what building and running the station needs (the default)
#   tools/install-deps.sh test   and the tests and benchmarks: GoogleTest, Google Benchmark, Xvfb for the
#                                window benchmarks, the map generator's JSON library, gpsd for the test
#                                against a real daemon
#   tools/install-deps.sh fuzz   and the fuzzers: clang with its libFuzzer runtime
#   tools/install-deps.sh maps   and the map generator's JSON library
# gpsd comes only with the tests: Debian's package brings a hot-plug rule that claims the USB serial
# adapters TNCs are cabled with.
set -euo pipefail
demo=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux)
case "${1:-demo}" in
  demo) packages=("${demo[@]}") ;;
  test) packages=("${demo[@]}" libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb nlohmann-json3-dev
                  gpsd gpsd-clients) ;;
  fuzz) packages=("${demo[@]}" clang libclang-rt-14-dev) ;;
  maps) packages=("${demo[@]}" nlohmann-json3-dev) ;;
  *) echo "usage: $0 [demo|test|fuzz|maps]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
