#!/usr/bin/env bash
# Runs the tests that need real file permissions as a user they apply to: root reads and writes any file.
set -u
tests="$1"
filter="$2"
if [ "$(id -u)" -ne 0 ]; then
  exec "$tests" --gtest_filter="$filter"
fi
if ! command -v setpriv > /dev/null || ! id nobody > /dev/null 2>&1; then
  echo "no way to drop to a plain user here; the permission tests are skipped"
  exit 0
fi
# The temporary folders must be the plain user's own, where it may also be refused access.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chown nobody "$scratch"
TMPDIR="$scratch" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$tests" --gtest_filter="$filter"
