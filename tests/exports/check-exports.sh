#!/usr/bin/env bash
# Checks that a built library exports exactly the public names of include/VantrelCodec.h, and, for the DLL, that it needs
# no runtime DLL beside it.
#   check-exports.sh elf  <libVantrelCodec.so>
#   check-exports.sh pe   <VantrelCodec.dll> [objdump]
set -euo pipefail
kind=$1 file=$2 objdump=${3:-x86_64-w64-mingw32-objdump}
expected=$(printf '%s\n' Decrypt Encrypt FreeResult _Decrypt _Encrypt VantrelErrorName VantrelEncryptBytes VantrelDecryptBytes VantrelUtf8ToStored VantrelStoredToUtf8 VantrelEncryptStream VantrelDecryptStream VantrelUtf8ToStoredStream VantrelStoredToUtf8Stream VantrelStreamBound VantrelStreamUpdate VantrelStreamFinish VantrelStreamSetWorkers VantrelStreamFree VantrelEncryptMany VantrelDecryptMany VantrelInspect VantrelRepair VantrelInspectMany VantrelRepairMany | sort)

case "$kind" in
  elf)
    actual=$(nm -D --defined-only "$file" | awk '{print $3}' | sort)
    ;;
  pe)
    dump=$("$objdump" -p "$file")
    # The export table lists "[Ordinal/Name Pointer] Table" rows as: [ n] name
    actual=$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
             sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort)
    imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p')
    echo "imports: $(echo $imports)"
    if printf '%s\n' "$imports" | grep -iqE 'libstdc\+\+|libgcc|libwinpthread'; then
      echo "FAIL: $file needs a MinGW runtime DLL beside it" >&2
      exit 1
    fi
    ;;
  *) echo "usage: $0 elf|pe FILE [OBJDUMP]" >&2; exit 2 ;;
esac

if [ "$actual" != "$expected" ]; then
  echo "FAIL: $file exports:" >&2
  printf '%s\n' "$actual" >&2
  exit 1
fi
echo "exports: $(echo $actual)"
