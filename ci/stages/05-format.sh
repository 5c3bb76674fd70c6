#!/usr/bin/env bash
# The C and C++ sources in the layout of .clang-format; `bash ci/format.sh` puts them there.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash ci/format.sh --check
