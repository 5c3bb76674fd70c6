#!/usr/bin/env bash
# The library's main job, shown: builds it, then enciphers a text and deciphers it again through the
# shared library's C interface. Usage: tools/demo.sh ["some text"]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh >/dev/null
cmake -S . -B build -G Ninja -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build build --target vantrel_demo >/dev/null
exec build/bin/vantrel_demo "$@"
