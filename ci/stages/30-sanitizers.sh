#!/usr/bin/env bash
# The whole test suite under AddressSanitizer with UndefinedBehaviorSanitizer (leaks included), then
# the tests that call the library from many threads, and the tool's tests of its threads, under
# ThreadSanitizer. Both built with clang.
# Left out by the test preset ci-sanitize: the 64 MiB test (label huge: far too slow instrumented) and
# the Python host (label foreign-host: an uninstrumented interpreter cannot load an instrumented library).
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/sanitize-build.sh

sanitize_build
ctest --preset ci-sanitize

tsan=build-ci/tsan  # the preset's folder
tsan_tests=(concurrency_tests dynamic_host_tests tool_tests worker_tests)
cmake --preset ci-tsan >/dev/null
cmake --build --preset ci-tsan --target "${tsan_tests[@]}"
# Without address randomisation: ThreadSanitizer's fixed memory layout collides with the wide mmap
# randomisation of newer kernels.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for test in "${tsan_tests[@]}"; do
  setarch "$(uname -m)" -R "$tsan/bin/$test"
done
