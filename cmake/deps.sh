# Sourced by run.sh and test.sh: installs the Debian packages the build needs when any is missing.
# Everything the project builds with comes from Debian's archive; nothing is downloaded at build time.

zubo_build_packages=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpugixml-dev libstb-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  libcurl4-openssl-dev
  fonts-mplus fonts-dejavu-core
)
# What the game itself calls at run time: the desktop's opener for web and store addresses.
zubo_run_packages=(xdg-utils)
# The browser build: Emscripten (with Node for its link step), the font subsetter, and brotli for the
# page's pre-compressed copies.
zubo_web_packages=(emscripten nodejs python3-fonttools brotli)
# The window tests run under a virtual X server with Mesa's software GL.
zubo_test_packages=(xvfb xauth libgl1-mesa-dri libegl-mesa0)
# The web page's test serves it with Node and plays it in Debian's headless Chromium through playwright-core,
# which test.sh installs with npm from web/test's lock file. Debian's nodejs comes without npm; a Node.js
# that brings its own needs no other.
zubo_web_test_packages=(nodejs chromium)
command -v npm >/dev/null 2>&1 || zubo_web_test_packages+=(npm)
# fuzz.sh builds with clang and its libFuzzer and sanitizer runtimes.
zubo_fuzz_packages=(clang libclang-rt-14-dev)
# tidy.sh runs the checks of .clang-tidy.
zubo_tidy_packages=(clang-tidy)
# format.sh formats with the style of .clang-format.
zubo_format_packages=(clang-format)

zubo_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$pkg"
  done
}

zubo_install_packages() {
  local missing
  mapfile -t missing < <(zubo_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "missing packages (${missing[*]}) and no sudo to install them" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update >&2 || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2
}
