#!/usr/bin/env bash
# Installs what is missing, builds the game (not the tests), and starts it. Extra arguments go to busline.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" game
exec "$top/build/busline" "$@"
