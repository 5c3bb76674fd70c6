#!/usr/bin/env bash
# The Python wheels as their users get them. The Linux wheel is built by pip as docs/python.md says, its
# CMake build of the library included, and installed with no network into a fresh virtual environment of
# Debian's Python, whose python then runs the package's tests with no VANTREL_CODEC_LIBRARY: the package
# must load the library inside itself. The win_amd64 wheel is made from the MinGW build's DLL (stage
# 20-windows's, or built here when that stage has not run); it must hold that DLL, carry the Linux
# wheel's metadata and modules, and be taken by a pip that installs for Windows.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() { echo "74-wheel: $*" >&2; exit 1; }

work=build-ci/wheel
rm -rf "$work/dist" "$work/venv" "$work/windows-target"
mkdir -p "$work"
# setup.py's builds (the CMake one too) stay between runs, in a folder of their own.
export VANTREL_WHEEL_BUILD_DIR=$PWD/$work/build
export PYTHONDONTWRITEBYTECODE=1
unset VANTREL_CODEC_LIBRARY VANTREL_WHEEL_LIBRARY PYTHONPATH

/usr/bin/python3 -m pip wheel --no-deps --no-build-isolation -w "$work/dist" bindings/python/
wheel=$(ls "$work"/dist/*.whl)
[[ $wheel == "$work/dist/vantrel_codec-"*"-py3-none-linux_$(uname -m).whl" ]] || fail "pip made $wheel"
unzip -Z1 "$wheel" | grep -qxF vantrel_codec/libVantrelCodec.so || fail "$wheel holds no library"

venv=$PWD/$work/venv
/usr/bin/python3 -m venv "$venv"
"$venv/bin/python" -m pip install --quiet --no-index --no-deps "$wheel"
# From the tests' folder, as the tests run: nothing there may stand in for the installed package.
(
  cd bindings/python/tests
  loaded=$("$venv/bin/python" -c 'import vantrel_codec; print(vantrel_codec._library()._name)')
  [[ $loaded == "$venv/lib/python3."*"/site-packages/vantrel_codec/libVantrelCodec.so" ]] ||
    fail "the installed package loaded $loaded"
  "$venv/bin/python" -m unittest test_vantrel_codec test_streams
)

dll=build-ci/windows/bin/VantrelCodec.dll
if [ ! -f "$dll" ]; then
  cmake --preset ci-windows >/dev/null
  cmake --build --preset ci-windows --target VantrelCodec
fi
windows_wheel=$(/usr/bin/python3 bindings/python/make_windows_wheel.py "$dll" -w "$work/dist")
cmp <(unzip -p "$windows_wheel" vantrel_codec/VantrelCodec.dll) "$dll" || fail "$windows_wheel holds another DLL"
# Their files, with the library under one name.
contents() { unzip -Z1 "$1" | sed -E 's#^(vantrel_codec/)(libVantrelCodec\.so|VantrelCodec\.dll)$#\1LIBRARY#' | sort; }
diff <(contents "$wheel") <(contents "$windows_wheel") || fail "the two wheels hold different files"
metadata() { unzip -p "$1" '*.dist-info/METADATA'; }
diff <(metadata "$wheel") <(metadata "$windows_wheel") || fail "the two wheels carry different metadata"
/usr/bin/python3 -m pip install --quiet --root-user-action=ignore --no-index --no-deps --target "$work/windows-target" \
  --platform win_amd64 --only-binary=:all: "$windows_wheel"
[ -f "$work/windows-target/vantrel_codec/VantrelCodec.dll" ] || fail "pip installed no DLL for Windows"

echo "74-wheel: $(basename "$wheel") passed the package's tests from a venv; $(basename "$windows_wheel") checked"
