#!/usr/bin/env bash
# Builds and runs the libFuzzer target for document decryption (not part of
# CI or of the CMake build). libFuzzer comes with clang; when clang is missing
# this script says so and installs it with apt-get.
#
#   fuzz/run.sh [SECONDS] [extra libFuzzer flags...]   (default 60 s)
#
# Findings land in build-fuzz/; the growing corpus in fuzz/corpus/ (not in git),
# started from the seeds in fuzz/seeds/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: libFuzzer is part of clang, installing it (apt-get install clang)"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang
fi

out="$top/build-fuzz"
mkdir -p "$out" "$top/fuzz/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer \
  -I"$top/src" \
  "$top/fuzz/DecryptFuzz.cpp" "$top/src/ads/StringCipher.cpp" "$top"/src/platform/crypto/*.cpp \
  -lcrypto -o "$out/decrypt_fuzz"

cd "$out"
./decrypt_fuzz -max_total_time="$seconds" -max_len=4096 "$@" "$top/fuzz/corpus" "$top/fuzz/seeds"
