#!/usr/bin/env bash
# Usage: check-isa-objects.sh NM OBJECT...
# Every object built for one instruction set (its path holds /avx) must define exactly one external
# function, its entry point, and no weak one: the linker may pick a weak definition of a function
# from such an object for a caller on a CPU without that instruction set. Data is no such risk (a
# sanitizer's type descriptors, for instance, are weak data).
set -euo pipefail
nm=$1
shift
status=0
checked=0
for object in "$@"; do
  case "$object" in */avx*) ;; *) continue ;; esac
  checked=$((checked + 1))
  # Code: T (text), W (weak, code or undetermined) and i (indirect functions).
  external=$("$nm" --defined-only --extern-only "$object" | awk '$2 ~ /^[TWi]$/ {print $2, $3}')
  weak=$(printf '%s\n' "$external" | awk '$1 == "W" {print $2}')
  count=$(printf '%s\n' "$external" | grep -c . || true)
  if [ -n "$weak" ]; then
    echo "$object: weak symbols: $weak" >&2
    status=1
  fi
  if [ "$count" -ne 1 ]; then
    echo "$object: $count external functions, not 1:" >&2
    printf '%s\n' "$external" >&2
    status=1
  fi
done
[ "$checked" -gt 0 ] || { echo "no object built for an instruction set" >&2; exit 1; }
exit $status
