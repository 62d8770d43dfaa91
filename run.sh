#!/usr/bin/env bash
# Builds Zubo (Release) and runs it with the given arguments. Build output goes to stderr,
# so stdout carries only what the program prints.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_run_packages[@]}"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$build" --target zubo >&2
exec "$build/app/zubo" "$@"
