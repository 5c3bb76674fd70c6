#!/usr/bin/env bash
# The Release build with clang of the whole tree, tests included, warnings as errors: clang warns where
# GCC does not, and a user's build must not stop there. Its suite is not run again here; the
# sanitizer stages run it built with clang.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang++ >/dev/null || { echo "clang++ is missing (ci/install-deps.sh installs it)" >&2; exit 1; }
cmake --preset ci-clang >/dev/null
cmake --build --preset ci-clang
