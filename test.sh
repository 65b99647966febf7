#!/usr/bin/env bash
# Builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
cmake --preset test
cmake --build --preset test
export QT_QPA_PLATFORM=offscreen
ctest --preset test -j "$(nproc)" "$@"
# Again as a German user's desktop runs them: Qt's own locale, the C library's and the system
# messages follow de_DE, whose numbers are written with a decimal comma.
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 ctest --preset test -j "$(nproc)" "$@"
