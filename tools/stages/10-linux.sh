#!/usr/bin/env bash
# The default Linux build and its whole test suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-ci/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-ci/linux
ctest --test-dir build-ci/linux --output-on-failure -j2
