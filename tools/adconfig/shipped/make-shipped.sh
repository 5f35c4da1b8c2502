#!/usr/bin/env bash
# Re-makes the ad files shipped in data/streaming/ from the plain sources
# here: the local configuration document and the loading text, encrypted
# with the build's pass phrase (setting ads.cipherPassword), under every name
# the boot loader reads, the disclaimer image, and the consent screens'
# wording (encrypted the same way) and pictures, and the news feed's pictures
# in data/textures/feed/ (all drawn by adart).
#
#   tools/adconfig/shipped/make-shipped.sh [BUILD_DIR]    (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
here="$top/tools/adconfig/shipped"
adconfig="${1:-$top/build}/adconfig"
out="$top/data/streaming"
game_id=busline

pass_file=$(mktemp)
trap 'rm -f "$pass_file"' EXIT
chmod 600 "$pass_file"
python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ads"]["cipherPassword"])' \
  "$top/data/settings.json" > "$pass_file"

"$adconfig" encrypt --pass-file "$pass_file" "$here/LocalDocument.xml" "$out/${game_id}UserDetails.xml"
"$adconfig" encrypt --pass-file "$pass_file" "$here/LoadText.txt" "$out/${game_id}LoadText.txt"
"$adconfig" encrypt --pass-file "$pass_file" "$here/LoadText.txt" "$out/LoadText.txt"
"$adconfig" encrypt --pass-file "$pass_file" "$here/UserContent.txt" "$out/${game_id}UserContent.txt"
python3 "$here/disclaimer_png.py" "$out/${game_id}Disclaimer.png"
"$(dirname "$adconfig")/adart" "$out" "$game_id"
mkdir -p "$top/data/textures/feed"
"$(dirname "$adconfig")/adart" --feed "$top/data/textures/feed"
"$adconfig" check --pass-file "$pass_file" "$out/${game_id}UserDetails.xml"
