#!/usr/bin/env bash
# Builds and runs the libFuzzer targets (fuzz/*Fuzz.cpp; clang with ASan and
# UBSan). libFuzzer comes with clang; when clang is missing this script
# installs it with apt-get.
#
#   fuzz/run.sh [TARGET|all] [SECONDS] [extra libFuzzer flags...]
#
#   decrypt     the decryption layers: Base64, Rijndael-256 CBC, StringCipher (default)
#   document    decrypt, parse and extract a configuration document (QuillonAds)
#   scene-file  the scene-file reader from raw bytes
#   scene-json  the scene-file reader from parsed JSON (CBOR input)
#   drive       the drive-script parser
#   all         every target in turn, SECONDS each (CI)
#
# SECONDS defaults to 60. The targets are built by fuzz/CMakeLists.txt in
# build-fuzz/ (BUILD_DIR another folder), where findings land; the growing corpus is
# fuzz/corpus-TARGET/ (fuzz/corpus/ for decrypt; not in git), started from the
# seeds: fuzz/seeds/ and fuzz/document-seeds/, the shipped scenes and prefabs
# (written by the scene targets themselves) and the shipped drive scripts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=decrypt
if [[ $# -gt 0 && ! $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-60}
shift || true
out=${BUILD_DIR:-$top/build-fuzz}

all=(decrypt document scene-file scene-json drive)
program_of() {
  case "$1" in
    decrypt) echo DecryptFuzz ;;
    document) echo DocumentFuzz ;;
    scene-file) echo SceneFileFuzz ;;
    scene-json) echo SceneJsonFuzz ;;
    drive) echo DriveScriptFuzz ;;
    *) echo "unknown target $1 (${all[*]} or all)" >&2; exit 2 ;;
  esac
}
targets=("$target")
[[ $target == all ]] && targets=("${all[@]}")
programs=()
for t in "${targets[@]}"; do programs+=("$(program_of "$t")"); done

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: libFuzzer is part of clang, installing it (apt-get install clang)"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
fi

# A build of the whole project with the fuzz targets (CI's sanitizer build,
# FUZZ=1 scripts/build.sh) is used as it is; any other folder is configured
# from fuzz/CMakeLists.txt.
cache="$out/CMakeCache.txt"
if ! [[ -f $cache ]] || ! grep -q '^BUSLINE_FUZZ:BOOL=ON' "$cache" ||
   ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$top" "$cache"; then
  CC=clang CXX=clang++ cmake -S "$top/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$out" -j"$(nproc)" --target "${programs[@]}"

for t in "${targets[@]}"; do
  program=$(program_of "$t")
  corpus="$top/fuzz/corpus-$t"
  seeds=()
  max_len=16384
  case "$t" in
    decrypt) corpus="$top/fuzz/corpus"; seeds=("$top/fuzz/seeds"); max_len=4096 ;;
    document) seeds=("$top/fuzz/document-seeds") ;;
    scene-file | scene-json)
      seeds=("$out/seeds-$t")
      # CBOR is decoded recursively: a shorter input keeps its nesting off the stack's end.
      max_len=$([[ $t == scene-file ]] && echo 65536 || echo 8192)
      rm -rf "${seeds[0]}"
      BUSLINE_FUZZ_SEEDS="${seeds[0]}" "$out/$program" -runs=0 >/dev/null 2>&1 ;;
    drive) seeds=("$top/tests/drive" "$top/tests/platform/runtime/cli") ;;
  esac
  mkdir -p "$corpus"
  echo "== $t: $seconds s"
  log="$out/$t.log"
  status=0
  (cd "$out" && "./$program" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$out/$t-" "$@" "$corpus" "${seeds[@]}") >"$log" 2>&1 || status=$?
  grep -E '^INFO: seed corpus|^stat::number_of_executed_units|DONE' "$log" || true
  if ((status != 0)); then
    # A finding: its report, and the input in a crash-, leak-, timeout- or oom- file.
    grep -E -A30 '^==[0-9]+==|deadly|Test unit written' "$log" | head -60 >&2
    echo "fuzz: $t found a fault (exit $status); the whole log is $log" >&2
    exit 1
  fi
done
