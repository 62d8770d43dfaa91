#!/usr/bin/env bash
# Bad data on disk, as the player meets it: the real program started on a damaged store or a broken asset
# archive gives one clear line on stderr, plays its frames, quits cleanly, and keeps every byte the player had.
set -u
zubo="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: the bad-data runs need a window and are skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The GL libraries keep memory until exit that the leak checker can't name once they unload.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

good='{"ZUBOBestScore": 120, "zubo_magichat_quantity": 4}'
truncated() { printf '%s' "${good:0:20}" > "$1"; }
binary() { printf '\x89PNG\r\n\x1a\n\0\0\xff' > "$1"; }
huge() { printf '%s' "$good" > "$1"; truncate -s 100M "$1"; }
nested() { { printf '{"a": '; head -c 1048576 /dev/zero | tr '\0' '['; head -c 1048576 /dev/zero | tr '\0' ']'; printf '}'; } > "$1"; }
folder() { mkdir -p "$1/inside"; printf 'kept' > "$1/inside/note"; }

# The checksums of every file under a folder, one a line.
sums() { find "$1" -type f -exec sha256sum {} + | cut -d' ' -f1 | sort; }

# case NAME MAKER FRAGMENT: the store made by MAKER must give a line with FRAGMENT and lose nothing.
case_store() {
  local name="$1" make="$2" fragment="$3"
  local data="$work/$name"
  mkdir -p "$data/zubo"
  "$make" "$data/zubo/preferences.json"
  sums "$data" > "$work/$name.before"
  XDG_DATA_HOME="$data" XDG_CACHE_HOME="$work/cache" timeout 120 "$zubo" --frames 20 --size 360x640 \
    > "$work/$name.out" 2> "$work/$name.err" || fail "$name: the game must run and quit cleanly: $(grep zubo: "$work/$name.err")"
  grep -q "^zubo: Preferences: .*$fragment" "$work/$name.err" || fail "$name: no line saying '$fragment': $(cat "$work/$name.err")"
  sums "$data" > "$work/$name.after"
  while read -r sum; do
    grep -qx "$sum" "$work/$name.after" || fail "$name: a file the player had was overwritten"
  done < "$work/$name.before"
}

case_store truncated truncated "is not valid JSON"
case_store binary binary "is not valid JSON"
case_store huge huge "is too big"
case_store nested nested "nested more than"
case_store folder folder "cannot be read"

# A full disk, where a private mount of a tiny file system can be made: the save at quit fails, the store stays.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2> /dev/null; then
  data="$work/full"
  mkdir -p "$data/zubo"
  # shellcheck disable=SC2016
  unshare -m bash -c '
    data="$1"; zubo="$2"; good="$3"
    mount -t tmpfs -o size=64k tmpfs "$data/zubo" || exit 3
    printf "%s" "$good" > "$data/zubo/preferences.json"
    head -c 1M /dev/zero > "$data/zubo/filler" 2> /dev/null
    XDG_DATA_HOME="$data" XDG_CACHE_HOME="$data/cache" timeout 120 "$zubo" --frames 20 --size 360x640 \
      > /dev/null 2> "$data/err" || exit 1
    [ "$(cat "$data/zubo/preferences.json")" = "$good" ] || exit 4
    [ -z "$(find "$data/zubo" -name "preferences.json.tmp*")" ] || exit 5' _ "$data" "$zubo" "$good"
  status=$?
  case $status in
    0) grep -q "^zubo: Preferences: could not save .*No space left on device" "$data/err" ||
         fail "full disk: no line saying so: $(cat "$data/err")" ;;
    3) echo "no tiny file system can be mounted here: the full-disk run is skipped" ;;
    4) fail "full disk: the store was overwritten" ;;
    5) fail "full disk: a temporary file was left" ;;
    *) fail "full disk: the game must run and quit cleanly: $(cat "$data/err")" ;;
  esac
fi

# A damaged asset archive beside the program: the game draws its pictures itself and says why.
mkdir -p "$work/bin"
cp "$zubo" "$work/bin/zubo"
head -c 4096 /dev/urandom > "$work/bin/zubo-assets.bin"
XDG_DATA_HOME="$work/archive" XDG_CACHE_HOME="$work/cache" timeout 120 "$work/bin/zubo" --frames 20 --size 360x640 \
  > /dev/null 2> "$work/archive.err" || fail "damaged archive: the game must run and quit cleanly"
grep -q "^zubo: asset archive .* not used" "$work/archive.err" || fail "damaged archive: no line saying so: $(cat "$work/archive.err")"
echo ok
