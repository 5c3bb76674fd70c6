#!/usr/bin/env bash
# Fails naming every weak function that an object built for a wider instruction set defines. The
# linker keeps one instance of a weak function for the whole program, so an instance from such an
# object could run on a CPU without that instruction set, and callers built for it could get another
# object's body.
#   check-wide-kernel-objects.sh OBJDUMP OBJECT...
# ELF: `objdump -t` flags `w` and `F`. COFF (MinGW): an external function (ty 20, scl 2) in a COMDAT
# section, named .text$<symbol>, which is how GCC emits inline and template functions there.
set -euo pipefail
objdump=$1
shift
found=0
for object in "$@"; do
  weak=$("$objdump" -t "$object" | awk '
    /^\[ *[0-9]+\]\(sec/ {
      match($0, /\(sec +-?[0-9]+\)/); sec = substr($0, RSTART + 4, RLENGTH - 5) + 0
      name = $NF
      if ($0 ~ /\(ty +0\)\(scl +3\)/ && name ~ /^\.text\$/) comdat[sec] = 1
      if ($0 ~ /\(ty +20\)\(scl +2\)/) { functions[sec] = functions[sec] " " name }
      next
    }
    /^[0-9a-f]+ / { flags = substr($0, length($1) + 2, 7); if (substr(flags, 2, 1) == "w" && substr(flags, 7, 1) == "F") print $NF }
    END { for (sec in functions) if (sec in comdat) { n = split(functions[sec], names, " "); for (i = 1; i <= n; ++i) print names[i] } }')
  if [ -n "$weak" ]; then
    echo "FAIL: $object defines weak functions:" >&2
    printf '  %s\n' $weak >&2
    found=1
  fi
done
if [ "$found" = 0 ]; then echo "no weak function in $# wide-kernel objects"; fi
exit "$found"
