#!/usr/bin/env bash
# Builds the benchmark and the peak-memory driver, so that they keep compiling; runs no timings
# (tools/bench.sh does, on an idle machine).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-ci/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_BENCH=ON -DVANTREL_BUILD_TESTS=OFF
cmake --build build-ci/bench --target vantrel_bench vantrel_peak_memory
