#!/usr/bin/env bash
# The Linux release packages, made by CPack from the Release build of 10-linux.sh and checked as their
# users meet them: the .deb's control fields and computed dependencies, which this machine must
# satisfy; both consumer programs, the tool and the Python package (in usr/lib/python3/dist-packages),
# run from the unpacked .deb; the tarball holding the same files. The .deb is unpacked (dpkg-deb -x)
# rather than installed, so that the stage leaves the machine as it found it, however it ends, and a
# rerun starts from the same state.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

fail() { echo "30-packaging: $*" >&2; exit 1; }

linux_build
packages=build-ci/packages
rm -rf "$packages" && mkdir -p "$packages"
cpack --config "$LINUX_BUILD/CPackConfig.cmake" -G "DEB;TGZ" -B "$PWD/$packages" >/dev/null
version=$(sed -n 's/^Version: //p' "$LINUX_BUILD/vantrel-codec.pc")
arch=$(dpkg --print-architecture)
deb=$packages/vantrel-codec_${version}_$arch.deb
tarball=$packages/vantrel-codec-$version-linux-$(uname -m).tar.gz
[ -f "$deb" ] || fail "no $deb; made: $(ls "$packages")"
[ -f "$tarball" ] || fail "no $tarball; made: $(ls "$packages")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantrel-codec ] || fail "the package is named '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "the package's architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] ||
  fail "the package lacks a maintainer or a description"
for needed in libc6 libstdc++6; do
  [[ ",$(field Depends)" == *", $needed ("* || ",$(field Depends)" == *",$needed ("* ]] ||
    fail "the computed dependencies '$(field Depends)' lack $needed"
done
# apt resolves the dependencies as an install would, without installing: nothing else may be needed.
simulated=$(apt-get -s install "./$deb" 2>&1) || fail "apt-get refuses the package: $simulated"
others=$(grep '^Inst ' <<<"$simulated" | grep -v '^Inst vantrel-codec ' || true)
[ -z "$others" ] || fail "installing the package would also install: $others"

unpacked=build-ci/packages/deb-root
dpkg-deb -x "$deb" "$unpacked"
for f in share/doc/vantrel-codec/README.md share/doc/vantrel-codec/LICENSE; do
  [ -f "$unpacked/usr/$f" ] || fail "the .deb lacks /usr/$f"
done
bash tests/consumers/check-install.sh "$unpacked/usr" build-ci/packages/consumers

# The tarball holds what the .deb installs under /usr, under one top folder.
tar -xzf "$tarball" -C "$packages"
files_under() { (cd "$1" && find . \( -type f -o -type l \) | sort); }
diff <(files_under "$unpacked/usr") <(files_under "${tarball%.tar.gz}") ||
  fail "the tarball and the .deb hold different files"

echo "30-packaging: $(basename "$deb") (Depends: $(field Depends)) and $(basename "$tarball") checked"
