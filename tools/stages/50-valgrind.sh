#!/usr/bin/env bash
# The test suite under valgrind memcheck, which must report no error and no leak. Reuses the default
# Linux build of 10-linux.sh (same folder, same settings). Leaves out the 64 MiB test (label huge)
# and the armour reader's exhaustive sweep (label sweep).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-ci/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-ci/linux
python3 tools/stages/lib/valgrind-suite.py build-ci/linux -LE 'huge|sweep'
