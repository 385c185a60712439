#!/usr/bin/env bash
# Builds the example plug-ins with the very commands that PLUGINS.md gives, for one word size, and
# checks that each result has its exports and needs no DLL that Windows lacks.
#
# usage: build_from_page.sh <source folder> <program folder> <compiler prefix> <output folder>
set -euo pipefail
MAVEK=$(realpath "$1")
PROGRAM=$(realpath "$2")
TARGET=$3
mkdir -p "$4"
cd "$4"
rm -f ./*.vfx ./*.tra ./*.mvf ./*.res

# The block after the marker, less the lines that say where things are: those are set above.
commands=$(awk '/^<!-- build check -->$/ {marked = 1; next}
                marked && /^```/ {if (inside) exit; inside = 1; next}
                inside' "$MAVEK/PLUGINS.md" | { grep -vE '^(TARGET|MAVEK|PROGRAM)=' || true; })
[[ -n $commands ]] || { echo "PLUGINS.md has no build block" >&2; exit 1; }
eval "$commands"

check() {
    local file=$1 listing
    shift
    listing=$("$TARGET-objdump" -p "$file")
    local imports
    imports=$(grep -oP 'DLL Name: \K\S+' <<<"$listing" | tr "A-Z" "a-z" |
        grep -vxE 'kernel32.dll|msvcrt.dll|user32.dll|gdi32.dll|callback.dll' | paste -sd, - || true)
    if [[ -n $imports ]]; then
        echo "$file needs $imports, which the editor's folder does not have" >&2
        exit 1
    fi
    for export; do
        grep -qE "^\s+\[ *[0-9]+\] $export\$" <<<"$listing" ||
            { echo "$file does not export $export" >&2; exit 1; }
    done
}
check tone.vfx ENTRYPOINT
check sweep.tra ENTRYPOINT
check TINY.mvf MVFILE_OpenFileForRead MVFILE_ReadFrame
