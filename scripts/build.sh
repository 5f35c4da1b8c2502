#!/usr/bin/env bash
# Installs what is missing, then configures and builds the game, tools and
# tests into build/ (BUILD_DIR=DIR another folder, BUILD_TYPE=Debug|Release,
# SANITIZE=1 for ASan+UBSan, FUZZ=1 for a clang build with ASan+UBSan and the
# fuzz targets too, BENCH=1 with the benchmarks, UNITY=0 to compile the game
# and the engine file by file). Arguments name the targets to build instead
# of all of them (scripts/play.sh builds only "game").
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
args=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}")
[[ "${SANITIZE:-0}" == 1 ]] && args+=(-DBUSLINE_SANITIZE=ON)
if [[ "${FUZZ:-0}" == 1 ]]; then
  args+=(-DBUSLINE_FUZZ=ON)
  export CC=clang CXX=clang++
fi
# The game and the engine compiled in batches: a fresh build is much quicker
# (UNITY=0 for quicker rebuilds after editing one file).
args+=(-DBUSLINE_UNITY_BUILD="$([[ "${UNITY:-1}" == 0 ]] && echo OFF || echo ON)")
# The benchmark programs are built only when asked for (BENCH=1).
args+=(-DBUSLINE_BENCH="$([[ "${BENCH:-0}" == 0 ]] && echo OFF || echo ON)")
cmake -S "$top" -B "$out" "${args[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$out" -j"$(nproc)" "${targets[@]}"
