#!/usr/bin/env bash
# The command line as a player's tools see it: JSON alone on stdout, exit 2 naming the step of a bad script.
set -u
zubo="$1"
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

"$zubo" script "$work/missing.json" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a missing script file must exit with 2"

"$zubo" bot --games 1 --seed 3 > "$work/bot" 2> "$work/err" || fail "one bot game must pass: $(cat "$work/bot")"
grep -q '^{"games":1,.*"violations":0,' "$work/bot" || fail "bot line: $(cat "$work/bot")"
"$zubo" bot --games zero > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad bot option must exit with 2"
echo ok
