#!/usr/bin/env bash
# Formats the sources with clang-format (the style of .clang-format), in place; or, with --check, changes
# nothing, names the files that differ from the style and exits 1 if any does. Files may be given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_format_packages[@]}"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
differ="$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' sh {} | sort)"
[ -z "$differ" ] && exit 0
echo "$differ"
echo "format: $(echo "$differ" | wc -l) files differ from .clang-format (./format.sh formats them)" >&2
exit 1
