#!/usr/bin/env bash
# The default Linux build and its test suite, plus the developer tools (built, not run).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-ci/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_TOOLS=ON
cmake --build build-ci/linux
ctest --test-dir build-ci/linux --output-on-failure -j2
