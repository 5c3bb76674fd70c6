#!/usr/bin/env bash
# The test suite under valgrind memcheck, which must report no error and no leak. Runs on the Release
# build of 10-linux.sh (the same folder, built there already). Leaves out the 64 MiB test (label huge),
# the armour reader's exhaustive sweep (label sweep), and the test cases on inputs of several MiB
# (valgrind-suite.py names them).
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

linux_build
python3 ci/stages/lib/valgrind-suite.py "$LINUX_BUILD" -LE 'huge|sweep'
