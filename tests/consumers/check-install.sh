#!/usr/bin/env bash
# Checks an installed tree the way its users meet it: the files are where the packages say, the
# installed tool runs from there, Debian's Python imports the installed package, which loads the
# installed library, and two small programs build against it, one through
# find_package(VantrelCodec CONFIG) and one through pkg-config.
#   check-install.sh PREFIX WORKDIR
set -euo pipefail
prefix=$(realpath "$1") work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"

fail() { echo "check-install: $*" >&2; exit 1; }

for f in include/VantrelCodec.h lib/libVantrelCodec.so bin/vantrel-codec lib/pkgconfig/vantrel-codec.pc \
         lib/cmake/VantrelCodec/VantrelCodecConfig.cmake lib/cmake/VantrelCodec/VantrelCodecConfigVersion.cmake \
         lib/cmake/VantrelCodec/VantrelCodecTargets.cmake; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done

# The installed tool must find the installed library by itself, not one in the build tree.
resolved=$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/vantrel-codec" | awk '/libVantrelCodec/ {print $3}')
[ "$(realpath "$resolved")" = "$(realpath "$prefix/lib/libVantrelCodec.so.1")" ] ||
  fail "the installed tool loads '$resolved'"
round_trip=$(printf 'installed' | env -u LD_LIBRARY_PATH "$prefix/bin/vantrel-codec" encrypt |
             env -u LD_LIBRARY_PATH "$prefix/bin/vantrel-codec" decrypt -k mole52KWD)
[ "$round_trip" = installed ] || fail "the installed tool's round trip gave '$round_trip'"

# The Python package where Debian's own go; run from the work folder, so that no package of the source
# tree is found instead, and with no variable naming a library.
python_dir=$prefix/lib/python3/dist-packages
[ -f "$python_dir/vantrel_codec/__init__.py" ] || fail "the Python package is not in lib/python3/dist-packages"
# No bytecode either: the tree must keep the files that the package installed.
from_python=$(cd "$work" && env -u VANTREL_CODEC_LIBRARY PYTHONPATH="$python_dir" PYTHONDONTWRITEBYTECODE=1 \
              /usr/bin/python3 -c '
import os, vantrel_codec
print(os.path.realpath(vantrel_codec._library()._name))
print(vantrel_codec.decrypt(vantrel_codec.encrypt("installed"), "mole52KWD").decode())') ||
  fail "Debian's Python cannot use the installed package"
[ "$from_python" = "$(realpath "$prefix/lib/libVantrelCodec.so.1")"$'\n'installed ] ||
  fail "the installed Python package gave '$from_python'"

cmake -S "$here/find_package" -B "$work/find_package" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/find_package" >/dev/null
"$work/find_package/find_package_consumer"

# Only the same major version is promised: a request for 0.9 must not be served by 1.x.
if cmake -S "$here/find_package" -B "$work/find_package_old" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
         -DVANTREL_WANTED_VERSION=0.9 >"$work/old.log" 2>&1; then
  fail "find_package(VantrelCodec 0.9) accepted another major version"
fi
grep -q 'version: 1\.' "$work/old.log" || fail "find_package(VantrelCodec 0.9) failed for another reason: $(cat "$work/old.log")"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
[ "$(pkg-config --modversion vantrel-codec)" = "$(sed -n 's/^Version: //p' "$prefix/lib/pkgconfig/vantrel-codec.pc")" ]
cc -std=c11 -Wall -Wextra -Werror "$here/pkg_config/main.c" -o "$work/pkg_config_consumer" \
   $(pkg-config --cflags --libs vantrel-codec)
LD_LIBRARY_PATH=$(pkg-config --variable=libdir vantrel-codec) "$work/pkg_config_consumer"
echo "check-install: $prefix serves find_package, pkg-config, the tool and the Python package"
