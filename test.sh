#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_test_packages[@]}"
# A source off the house format fails the run before anything is built; ./format.sh fixes it.
"$root/format.sh" --check >&2

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUBO_SANITIZE=ON >&2
cmake --build "$build" >&2
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The tests' engines that are given no folder of their own must not read the developer's own settings file.
export XDG_CONFIG_HOME="$build/test-config"
rm -rf "$XDG_CONFIG_HOME"
cd "$build"
# The window tests draw with Mesa's software GL on a virtual X display.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
