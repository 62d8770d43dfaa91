#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test,
# then builds the web page and plays it in headless Chromium as a phone (--no-web leaves that out).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web=on
for arg in "$@"; do
  case "$arg" in
    --no-web) web=off ;;
    *) echo "usage: $0 [--no-web]" >&2; exit 2 ;;
  esac
done
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_test_packages[@]}"
if [ "$web" = on ]; then zubo_install_packages "${zubo_web_test_packages[@]}"; fi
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

if [ "$web" = off ]; then
  echo "web tests skipped (--no-web): the page's server and the phone test did not run" >&2
  exit 0
fi
"$root/web.sh" --build >&2
# playwright-core at the version of the lock file; it drives Debian's Chromium, it downloads no browser.
(cd "$root/web/test" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 timeout 300 npm ci --no-audit --no-fund >&2)
timeout 120 node --test --test-timeout=30000 "$root/web/test/server.test.mjs"
timeout 300 node "$root/web/test/page.test.mjs" "$root/build/web"
