#!/usr/bin/env bash
# The command line as a player's tools see it: JSON alone on stdout, exit 2 naming the step of a bad script.
set -u
zubo="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '%s' '{"steps": [{"wait": 1}, {"drop": {"tray": 7, "slot": [0, 0]}}]}' > "$work/bad.json"
"$zubo" script "$work/bad.json" > "$work/out" 2> "$work/err"
[ $? -eq 2 ] || fail "a malformed script must exit with 2"
grep -q "step 2" "$work/err" || fail "the error must name step 2: $(cat "$work/err")"
[ -s "$work/out" ] && fail "nothing goes to stdout for a malformed script"

printf '%s' '{"seed": 2, "steps": [{"wait": 0.5}]}' > "$work/good.json"
"$zubo" script "$work/good.json" > "$work/out" 2> "$work/err" || fail "a good script must exit with 0"
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "one JSON line on stdout"
grep -q '^{"scene":"MainGame",' "$work/out" || fail "stdout is not the outcome"

# One version everywhere: the project's.
[ "$("$zubo" --version)" = "zubo $version" ] || fail "--version must print zubo $version: $("$zubo" --version)"
"$zubo" --help | head -1 | grep -q "^Zubo $version, " || fail "the usage must name version $version"

"$zubo" script "$work/missing.json" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a missing script file must exit with 2"

"$zubo" bot --games 1 --seed 3 > "$work/bot" 2> "$work/err" || fail "one bot game must pass: $(cat "$work/bot")"
grep -q '^{"games":1,.*"violations":0,' "$work/bot" || fail "bot line: $(cat "$work/bot")"
"$zubo" bot --games zero > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad bot option must exit with 2"
# A mistyped option is named as unknown, with the usage, never taken for a flag that lacks its value.
for args in "--bogus" "--scene MainGame --bogus 3" "bot --games 1 --bogus"; do
  # shellcheck disable=SC2086
  "$zubo" $args > "$work/out" 2> "$work/err"
  [ $? -eq 2 ] || fail "'$args' must exit with 2"
  grep -q '^zubo: unknown option --bogus$' "$work/err" || fail "'$args' must say unknown option: $(cat "$work/err")"
  grep -q '^usage: zubo' "$work/err" || fail "'$args' must print the usage"
done

# Without a display the window can't open: one line naming the headless commands, status 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$zubo" --size 360x640 > "$work/out" 2> "$work/err"
[ $? -eq 1 ] || fail "no display must exit with 1"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "one line on stderr: $(cat "$work/err")"
grep -q 'zubo script FILE' "$work/err" && grep -q 'zubo bot' "$work/err" || fail "the line must name script and bot: $(cat "$work/err")"

# In a window (a virtual display under test): the script's outcome on stdout, the last frame as a PNG.
if [ -n "${DISPLAY:-}" ]; then
  # The GL libraries keep memory until exit that the leak checker can't name once they unload.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$zubo" --script "$work/good.json" --screenshot "$work/shot.png" \
    --size 360x640 > "$work/out" 2> "$work/err" || fail "a windowed script must exit with 0: $(cat "$work/err")"
  grep -q '^{"scene":"MainGame",' "$work/out" || fail "the windowed run prints the outcome"
  head -c 8 "$work/shot.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "the screenshot is not a PNG"
  [ "$(od -An -tu1 -j16 -N8 "$work/shot.png" | tr -s ' ')" = " 0 0 1 104 0 0 2 128" ] || fail "the screenshot is not 360x640"
fi
echo ok
