#!/usr/bin/env bash
# Builds the browser page into build/web and serves it on 127.0.0.1, printing the address.
# ./web.sh --build only builds. ./web.sh [PORT] serves on that port (8080 when none is given).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_web_packages[@]}"

build_only=false
port=8080
for arg in "$@"; do
  case "$arg" in
    --build) build_only=true ;;
    [0-9]*) port="$arg" ;;
    *) echo "usage: ./web.sh [--build] [PORT]" >&2; exit 2 ;;
  esac
done

# Emscripten's optimizing link step needs Debian's Node modules (acorn).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="${ZUBO_JOBS:-$(nproc)}"

# The pictures are drawn by a native bake tool, which the page's build runs.
host="$root/build/web-host"
cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZUBO_BUILD_TESTS=OFF -DZUBO_BUILD_BENCH=OFF -DZUBO_BUILD_NATIVE=OFF >&2
cmake --build "$host" --target zubo_bake_assets -j "$jobs" >&2

wasm="$root/build/web-wasm"
page="$root/build/web"
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZUBO_HOST_BAKE="$host/resources/bake/zubo_bake_assets" -DZUBO_WEB_OUTPUT="$page" >&2
cmake --build "$wasm" -j "$jobs" >&2
echo "built the page in $page" >&2

$build_only && exit 0
cd "$root"
# The project's server says where it listens; it sends the pre-compressed copies with the right headers.
if [ -f "$root/web/server.mjs" ]; then
  exec node "$root/web/server.mjs" "$page" "$port"
fi
echo "serving on http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
