#!/usr/bin/env bash
# A long chain of SIGKILLs at random moments while the autoplay bot plays, each followed by
# a restart that checks the saves agree (the suite runs a short chain of the same test).
#   scripts/crash-consistency.sh [KILLS]     default 1000; prints kills and inconsistencies
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
[ -x build/tests/e2e_tests ] || scripts/setup.sh build
[ -d /dev/shm ] && export TMPDIR=/dev/shm
CRASH_RUNS="$kills" build/tests/e2e_tests --gtest_filter='CrashConsistencyTest.*' 2>&1 |
  grep -E 'crash consistency:|after kill|OK|FAILED'
