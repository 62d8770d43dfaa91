#!/usr/bin/env bash
# Fuzzes one reader of stored data: ./fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is one of saved_game, legacy_save, preferences, language_table, script, more_games_picture (tests/fuzz/).
# New inputs go to build/fuzz/found/TARGET; an input that fails is saved in build/fuzz/failures/TARGET:
# copy it to tests/fuzz/regressions/TARGET/ so that ./test.sh replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "$#" -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
# The longest input worth trying: far beyond any real file of the kind, small enough for many runs a second.
case "$target" in
  saved_game | preferences | language_table | script) max_len=4096 dict=json.dict ;;
  legacy_save) max_len=8192 dict=legacy_save.dict ;;
  more_games_picture) max_len=16384 dict=picture.dict ;;
  *) echo "unknown fuzz target '$target'" >&2; exit 2 ;;
esac

source "$root/cmake/deps.sh"
zubo_install_packages "${zubo_build_packages[@]}" "${zubo_fuzz_packages[@]}"

build="$root/build/fuzz"
mkdir -p "$build"
# Several targets may fuzz at once; they take turns at building.
(
  flock 9
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZUBO_FUZZ=ON -DZUBO_BUILD_TESTS=OFF -DZUBO_BUILD_BENCH=OFF -DZUBO_BUILD_NATIVE=OFF >&2
  cmake --build "$build" --target "fuzz_$target" -j "${ZUBO_BUILD_JOBS:-6}" >&2
) 9>"$build/.build-lock"

found="$build/found/$target"
failures="$build/failures/$target"
mkdir -p "$found" "$failures"
# The preferences store syncs every write to disk; in memory that costs nothing and the runs go many times faster.
if [ "$target" = preferences ] && [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$failures/" -dict="$root/tests/fuzz/$dict" "$@" "$found" "$root/tests/fuzz/corpus/$target"
