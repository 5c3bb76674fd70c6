#!/usr/bin/env bash
# The Release build with GCC, as users make it, of the whole tree (developer tools and benchmark built,
# not run), and its test suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

linux_build
ctest --preset ci-linux
