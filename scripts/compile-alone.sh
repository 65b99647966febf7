#!/usr/bin/env bash
# Proves that sources compile on their own: each one is parsed by clang (syntax only) without
# the precompiled headers and unity batches that the builds use for speed, so a missing
# #include cannot hide behind another file's.
#   scripts/compile-alone.sh                  every source (about an hour of one core)
#   scripts/compile-alone.sh --since COMMIT   the sources changed since COMMIT, and those that
#                                             include a header changed since it; every source
#                                             when COMMIT is not in the history
# CI runs the second form from the commit in .ci/compiled-alone, where the whole check last
# passed; after a whole check passes, write that commit there.
set -euo pipefail
cd "$(dirname "$0")/.."
since=""
if [ "${1:-}" = "--since" ] && [ $# -eq 2 ]; then
  since="$2"
  git cat-file -e "$since^{commit}" 2>/dev/null || { echo "compile-alone: $since is not in the history; checking every source"; since=""; }
elif [ $# -ne 0 ]; then
  # A file name would otherwise start the check of every source on every core.
  echo "usage: scripts/compile-alone.sh [--since COMMIT]" >&2
  exit 2
fi
out="build/alone"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVLX_BUILD_TESTS=ON -DVLX_BUILD_BENCH=ON \
  -DVLX_BUILD_FUZZ=ON -DCMAKE_UNITY_BUILD=OFF -DVLX_PRECOMPILE_HEADERS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null

changed=()
[ -n "$since" ] && mapfile -t changed < <(git diff --name-only "$since" HEAD -- '*.cpp' '*.h')
python3 scripts/alone_commands.py "$out" ${since:+--changed} "${changed[@]}" >"$out/alone-commands.txt"

count=$(wc -l <"$out/alone-commands.txt")
failures="$out/alone-failures.txt"
: >"$failures"
export failures
# Each failing source's messages go to the failures file whole, one source after another.
tr '\n' '\0' <"$out/alone-commands.txt" |
  xargs -0 -r -P "$(nproc)" -I{} bash -c 'log=$(bash -c "$1" 2>&1) || printf "%s\n\n" "$log" | flock "$failures" tee -a "$failures" >/dev/null' _ {}
if [ -s "$failures" ]; then
  cat "$failures" >&2
  echo "compile-alone: these sources do not compile on their own" >&2
  exit 1
fi
echo "compile-alone: $count sources compile on their own${since:+ (those changed since ${since:0:12})}"
