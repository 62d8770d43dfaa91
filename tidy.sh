#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the game's sources, or over the files given.
# Uses the test configuration's compile commands; exits 1 when any check speaks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_tidy_packages[@]}"

build="$root/build/test"
[ -f "$build/compile_commands.json" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUBO_SANITIZE=ON >&2

cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'app/*.cpp' 'board/*.cpp' 'platform/*.cpp' 'platform/native/*.cpp' 'platform/desktop/*.cpp' \
                                    'resources/*.cpp' 'screens/*.cpp' 'services/*.cpp' 'session/*.cpp' 'shapes/*.cpp')
fi
parts="$(mktemp -d)"
trap 'rm -rf "$parts"' EXIT
# Each run writes a file of its own: runs sharing one output interleave their lines.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 sh -c \
  'build=$0; parts=$1; shift; clang-tidy -p "$build" --quiet "$@" 2>/dev/null > "$(mktemp -p "$parts")"' \
  "$build" "$parts" || true
out="$parts/all"
cat "$parts"/* > "$out" 2>/dev/null || true
# A header is reached through the include root of each library that includes it (layers/ in the build
# folder): its findings are named once, at its place in the tree.
grep -E '^[^ ].*: (warning|error):' "$out" | sed -E "s#^$build/layers/[^/]+/#$root/#" | sort -u | tee /dev/stderr | wc -l | {
  read -r count
  echo "clang-tidy: $count findings" >&2
  [ "$count" -eq 0 ]
}
