#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Arguments go to ctest
# (-LE long leaves out the tests labelled long); BUILD_DIR, SANITIZE and FUZZ as in
# scripts/build.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
cd "${BUILD_DIR:-$top/build}"
# A sanitizer build: known leaks of system libraries are not reported.
[[ "${SANITIZE:-0}${FUZZ:-0}" != 00 ]] && export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
ctest --output-on-failure -j"$(nproc)" "$@"
