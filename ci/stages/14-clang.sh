#!/usr/bin/env bash
# The Release build with clang of the whole tree, tests included, warnings as errors: clang warns where
# GCC does not, and a user's build must not stop there. Its suite is not run again here; the
# sanitizer stages run it built with clang.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang++ >/dev/null || { echo "clang++ is missing (ci/install-deps.sh installs it)" >&2; exit 1; }
cmake -S . -B build-ci/clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_BUILD_SBOX_GENERATOR=ON >/dev/null
cmake --build build-ci/clang
