#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to busline.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/busline" "$@"
