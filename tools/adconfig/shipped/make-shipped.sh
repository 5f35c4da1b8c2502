#!/usr/bin/env bash
# Re-makes the ad files shipped in data/streaming/ from the plain sources
# here: the local configuration document and the loading text, encrypted
# with the build's pass phrase (setting ads.cipherPassword), under every name
# the boot loader reads, and the disclaimer image.
#
# A file that already holds what it would be made of is left as it is. An
# encryption draws a fresh salt and IV, so its bytes differ every run: an
# encrypted file is current when it decrypts to its source byte for byte.
#
#   tools/adconfig/shipped/make-shipped.sh [--check] [BUILD_DIR]    (default: build)
#
# --check writes nothing: it names every file a run would change and exits 1
# when there is one (the test data.generated_current).
set -euo pipefail
check=0
if [[ "${1:-}" == --check ]]; then
  check=1
  shift
fi
top=$(cd "$(dirname "$0")/../../.." && pwd)
here="$top/tools/adconfig/shipped"
adconfig="${1:-$top/build}/adconfig"
out="$top/data/streaming"
game_id=busline

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pass_file="$work/pass"
(umask 077 && python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ads"]["cipherPassword"])' \
  "$top/data/settings.json" > "$pass_file")

changed=0
# Writes FRESH to TARGET, or in --check mode says that it would.
replace() {
  local fresh=$1 target=$2 why=$3
  changed=1
  if (( check )); then
    echo "stale: ${target#"$top"/} ($why)"
  else
    cp "$fresh" "$target"
    echo "wrote ${target#"$top"/}"
  fi
}

# encrypted SOURCE TARGET
encrypted() {
  local source=$1 target=$2
  if [[ -f "$target" ]] &&
     "$adconfig" decrypt --pass-file "$pass_file" "$target" 2>/dev/null | cmp -s - "$source"; then
    return
  fi
  "$adconfig" encrypt --pass-file "$pass_file" "$source" "$work/encrypted"
  replace "$work/encrypted" "$target" "does not decrypt to ${source#"$top"/}"
}

# drawn TARGET: the disclaimer image, the same bytes every run.
drawn() {
  local target=$1
  python3 "$here/disclaimer_png.py" "$work/drawn.png"
  cmp -s "$work/drawn.png" "$target" || replace "$work/drawn.png" "$target" "differs from what disclaimer_png.py draws"
}

encrypted "$here/LocalDocument.xml" "$out/${game_id}UserDetails.xml"
encrypted "$here/LoadText.txt" "$out/${game_id}LoadText.txt"
encrypted "$here/LoadText.txt" "$out/LoadText.txt"
drawn "$out/${game_id}Disclaimer.png"

if (( check )); then
  exit "$changed"
fi
"$adconfig" check --pass-file "$pass_file" "$out/${game_id}UserDetails.xml"
