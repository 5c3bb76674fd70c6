#!/usr/bin/env bash
# The Windows cross build (MinGW-w64) in Release and its whole test suite, run under Wine; then the
# release zip, its contents, and its tool run from the unpacked zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# Quiet, headless Wine in a prefix of its own, made fresh each run so that nothing from an earlier
# run or from the user's ~/.wine can change the result. Menu entries and the offers to install Mono
# and Gecko are turned off: nothing here needs them and the offers would wait for a click.
export WINEDEBUG=-all DISPLAY=
export WINEPREFIX="$PWD/build-ci/wine-prefix"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

# One wineserver for the whole run, so each test program does not pay for starting one; the trap
# stops it and every Wine process of this prefix, whatever way the stage ends.
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wineserver" -p
# Creating the prefix takes about ten seconds; done here, it does not count against a test's time.
# Its output goes to a file: the Wine services it starts live on and would otherwise hold this
# stage's stdout open, and with it whatever pipe reads the stage's output.
"$wine" wineboot --init </dev/null >build-ci/wine-boot.log 2>&1 ||
  { cat build-ci/wine-boot.log >&2; echo "20-windows: creating the Wine prefix failed" >&2; exit 1; }

build=build-ci/windows  # the preset's folder
cmake --preset ci-windows
cmake --build --preset ci-windows
ctest --preset ci-windows </dev/null

fail() { echo "20-windows: $*" >&2; exit 1; }
packages=build-ci/windows-packages
rm -rf "$packages" && mkdir -p "$packages"
cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$PWD/$packages" >/dev/null
version=$(sed -n 's/^Version: //p' "$build/vantrel-codec.pc")
top=vantrel-codec-$version-win64
zip=$packages/$top.zip
[ -f "$zip" ] || fail "no $zip; made: $(ls "$packages")"
listing=$(unzip -Z1 "$zip")
for f in bin/VantrelCodec.dll lib/libVantrelCodec.dll.a lib/VantrelCodec.def bin/vantrel-codec.exe \
         include/VantrelCodec.h README.md LICENSE lib/cmake/VantrelCodec/VantrelCodecConfig.cmake \
         lib/pkgconfig/vantrel-codec.pc; do
  grep -qxF "$top/$f" <<<"$listing" || fail "the zip lacks $f"
done
# The tool from the unpacked zip, with nothing beside it but what the zip holds.
unzip -q "$zip" -d "$packages"
tool="$packages/$top/bin/vantrel-codec.exe"
cipher=$(printf 'from the zip' | "$wine" "$tool" encrypt)
plain=$(printf '%s\n' "$cipher" | "$wine" "$tool" decrypt -k mole52KWD)
[ -n "$cipher" ] && [ "$cipher" != "from the zip" ] && [ "$plain" = "from the zip" ] ||
  fail "the zip's tool gave '$plain' back from '$cipher'"
echo "20-windows: $(basename "$zip") holds the DLL, its import library, the .def file and the tool"
