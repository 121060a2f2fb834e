#!/usr/bin/env bash
# Builds (installing what is missing) and runs the whole test suite twice: once in a plain
# build and once with AddressSanitizer and UndefinedBehaviorSanitizer, so memory faults fail;
# then the browser build in headless Chromium (TI_SKIP_WEB=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/setup.sh build -DTI_WERROR=$werror
scripts/setup.sh build-asan -DTI_WERROR=$werror -DTI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# Window tests need a display: without one, the suite runs inside a virtual X server.
display=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a --server-args="-screen 0 1280x1024x24")
fi

# Window tests run one at a time: two windows on one display take each other's focus, and a
# game that loses focus pauses, as it should.
echo "== tests (plain build)"
(cd build && "${display[@]}" ctest --output-on-failure -j "$jobs" --timeout 600 -E 'Window' &&
   "${display[@]}" ctest --output-on-failure -j 1 --timeout 600 -R 'Window')
echo "== tests (address and undefined-behaviour sanitizers)"
# The GL driver that window tests load is unloaded before exit, so its allocations show up as
# leaks of an unknown module: those tests run with leak checks off, the rest with them on.
(cd build-asan && export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 &&
   LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" "${display[@]}" \
     ctest --output-on-failure -j "$jobs" --timeout 900 -E 'Window' &&
   ASAN_OPTIONS=abort_on_error=1:detect_leaks=0 "${display[@]}" \
     ctest --output-on-failure -j 1 --timeout 900 -R 'Window')
echo "== fuzz targets (bounded run)"
scripts/fuzz.sh
if [ "${TI_SKIP_WEB:-}" != "1" ]; then
  scripts/test-web.sh
fi
