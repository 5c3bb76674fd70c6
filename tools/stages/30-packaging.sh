#!/usr/bin/env bash
# Installs a release build into a temporary prefix and checks it as its users meet it.
set -euo pipefail
cd "$(dirname "$0")/../.."
rm -rf build-ci/prefix
cmake -S . -B build-ci/packaging -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF
cmake --build build-ci/packaging
cmake --install build-ci/packaging --prefix build-ci/prefix
bash tests/consumers/check-install.sh build-ci/prefix build-ci/consumers
