#!/usr/bin/env bash
# Builds and runs a libFuzzer target (not part of CI or of the main build).
# libFuzzer comes with clang; when clang is missing this script says so and
# installs it with apt-get.
#
#   fuzz/run.sh [decrypt|document] [SECONDS] [extra libFuzzer flags...]
#
#   decrypt   the decryption layers: Base64, Rijndael-256 CBC, StringCipher (default)
#   document  decrypt, parse and extract a configuration document (QuillonAds)
#
# SECONDS defaults to 60. The targets are built by fuzz/CMakeLists.txt in
# build-fuzz/, where findings land; the growing corpus is fuzz/corpus/ or
# fuzz/corpus-document/ (not in git), started from fuzz/seeds/ or
# fuzz/document-seeds/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=decrypt
if [[ $# -gt 0 && ! $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-60}
shift || true

case "$target" in
  decrypt) program=DecryptFuzz corpus="$top/fuzz/corpus" seeds="$top/fuzz/seeds" max_len=4096 ;;
  document) program=DocumentFuzz corpus="$top/fuzz/corpus-document" seeds="$top/fuzz/document-seeds" max_len=16384 ;;
  *) echo "unknown target $target (decrypt or document)" >&2; exit 2 ;;
esac

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: libFuzzer is part of clang, installing it (apt-get install clang)"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang
fi

out="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j4 --target "$program"
mkdir -p "$corpus"

cd "$out"
"./$program" -max_total_time="$seconds" -max_len="$max_len" "$@" "$corpus" "$seeds"
