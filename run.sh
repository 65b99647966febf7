#!/usr/bin/env bash
# Builds the release build and starts the designer with the given files.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release
cmake --build --preset release
exec build/release/bin/vellumix "$@"
