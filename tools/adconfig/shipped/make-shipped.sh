#!/usr/bin/env bash
# Re-makes the ad files shipped in data/streaming/ from the plain sources
# here: the local configuration document and the loading text, encrypted
# with the build's pass phrase (setting ads.cipherPassword), under every name
# the boot loader reads, the disclaimer image, and the consent screens'
# wording (encrypted the same way) and pictures, and the news feed's pictures
# in data/textures/feed/ (all drawn by adart).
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
adart="$(dirname "$adconfig")/adart"
out="$top/data/streaming"
game_id=busline

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pass_file="$work/pass"
(umask 077 && python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ads"]["cipherPassword"])' \
  "$top/data/settings.json" > "$pass_file")

changed=0
made=()  # every file this script makes
# Writes FRESH to TARGET, or in --check mode says that it would.
replace() {
  local fresh=$1 target=$2 why=$3
  changed=1
  if (( check )); then
    echo "stale: ${target#"$top"/} ($why)"
  else
    mkdir -p "$(dirname "$target")"
    cp "$fresh" "$target"
    echo "wrote ${target#"$top"/}"
  fi
}

# encrypted SOURCE TARGET
encrypted() {
  local source=$1 target=$2
  made+=("$target")
  if [[ -f "$target" ]] &&
     "$adconfig" decrypt --pass-file "$pass_file" "$target" 2>/dev/null | cmp -s - "$source"; then
    return
  fi
  "$adconfig" encrypt --pass-file "$pass_file" "$source" "$work/encrypted"
  replace "$work/encrypted" "$target" "does not decrypt to ${source#"$top"/}"
}

# drawn DIR TARGET_DIR TOOL: every file TOOL drew into DIR against the same
# name under TARGET_DIR (the tools draw the same bytes every run).
drawn() {
  local dir=$1 target_dir=$2 tool=$3 file
  while IFS= read -r -d '' file; do
    local name=${file#"$dir"/}
    made+=("$target_dir/$name")
    cmp -s "$file" "$target_dir/$name" ||
      replace "$file" "$target_dir/$name" "differs from what $tool draws"
  done < <(find "$dir" -type f -print0 | sort -z)
}

encrypted "$here/LocalDocument.xml" "$out/${game_id}UserDetails.xml"
encrypted "$here/LoadText.txt" "$out/${game_id}LoadText.txt"
encrypted "$here/LoadText.txt" "$out/LoadText.txt"
encrypted "$here/UserContent.txt" "$out/${game_id}UserContent.txt"

mkdir -p "$work/streaming" "$work/feed"
python3 "$here/disclaimer_png.py" "$work/streaming/${game_id}Disclaimer.png"
"$adart" "$work/streaming" "$game_id"
drawn "$work/streaming" "$out" "disclaimer_png.py or adart"
"$adart" --feed "$work/feed"
drawn "$work/feed" "$top/data/textures/feed" "adart --feed"

# A file in these folders that nothing here makes any more is left over.
for dir in "$out" "$top/data/textures/feed"; do
  while IFS= read -r -d '' file; do
    if [[ ! " ${made[*]} " == *" $file "* ]]; then
      changed=1
      echo "stale: ${file#"$top"/} (made by nothing here: remove it, or make it here)"
    fi
  done < <(find "$dir" -type f -print0 | sort -z)
done

if (( check )); then
  exit "$changed"
fi
"$adconfig" check --pass-file "$pass_file" "$out/${game_id}UserDetails.xml"
