#!/usr/bin/env bash
# Builds the release build and starts the designer with the given files.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release
cmake --build --preset release
designer=build/release/bin/vellumix
if [ -x "$designer" ]; then
  exec "$designer" "$@"
fi
echo "Everything is built, but the designer program is not built yet: there is nothing to start."
