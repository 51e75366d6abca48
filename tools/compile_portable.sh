#!/usr/bin/env bash
# Compiles every source of the module for each zig target given, with the
# build's own flags and warnings as errors, against this machine's Python
# headers (the limited API keeps them platform-neutral enough for a compile):
#   ZIG=/path/to/zig tools/compile_portable.sh aarch64-linux-gnu.2.17 x86_64-macos ...
# Nothing is linked: it shows that the code builds for platforms this machine
# cannot run. The Makefile's `portable` target sets ZIG.
set -euo pipefail
cd "$(dirname "$0")/.."
: "${ZIG:?set ZIG to the zig binary}"
include=$(python3 -c 'import sysconfig; print(sysconfig.get_paths()["include"])')
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mapfile -t sources < <(find visualizer -name '*.cpp' | sort)
jobs=$(nproc 2>/dev/null || echo 4)
for target in "$@"; do
  start=$SECONDS
  mkdir -p "$out/$target"
  printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c '
    "$ZIG" c++ -target "$1" -std=c++17 -pedantic -Wall -Wextra -Werror -fvisibility=hidden \
      -DPy_LIMITED_API=0x03070000 -isystem "$2" -c "$3" -o "$4/$(echo "$3" | tr / _).o"
  ' sh "$target" "$include" {} "$out/$target"
  count=$(find "$out/$target" -name '*.o' | wc -l)
  if [ "$count" -ne "${#sources[@]}" ]; then
    echo "portable: $target: $count of ${#sources[@]} sources compiled" >&2
    exit 1
  fi
  echo "portable: $target: all $count sources compile, warnings as errors ($((SECONDS - start)) s)"
done
