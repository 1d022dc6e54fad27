#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, starting from its committed seed corpus
# (copied, so the corpus in the repository never changes) with its dictionary of the words its input is
# made of, when it has one. Fails when a target finds a crash.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in "$build"/fuzz-*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz-}
  work=$(mktemp -d)
  [ -d "$here/fuzz/corpus/$name" ] && cp -r "$here/fuzz/corpus/$name/." "$work/"
  dict=()
  [ -f "$here/fuzz/dict/$name.dict" ] && dict=(-dict="$here/fuzz/dict/$name.dict")
  echo "== fuzzing $name for ${seconds}s"
  # The value profile steers the search by how near a comparison came to matching, so that a single
  # character that changes the path (a "{" at the end of a callsign) is found as well.
  if ! (cd "$work" && "$OLDPWD/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -use_value_profile=1 \
        "${dict[@]}" -print_final_stats=1 "$work" 2>"$work.log"); then
    tail -40 "$work.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work.log" | tail -2 || true
  fi
  rm -rf "$work" "$work.log"
done
exit $status
