#!/usr/bin/env bash
# The whole test suite under AddressSanitizer with UndefinedBehaviorSanitizer (leaks included), then
# the tests that call the library from many threads, and the tool's tests of its threads, under
# ThreadSanitizer. Both built with clang.
# Left out: the 64 MiB test (label huge: far too slow instrumented) and the Python host (label
# foreign-host: an uninstrumented interpreter cannot load an instrumented library).
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/sanitize-build.sh

sanitize_build
ctest --test-dir "$SANITIZE_BUILD" --output-on-failure -j2 -LE 'huge|foreign-host'

tsan=build-ci/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_SANITIZERS=thread >/dev/null
cmake --build "$tsan" --target concurrency_tests dynamic_host_tests tool_tests
# Without address randomisation: ThreadSanitizer's fixed memory layout collides with the wide mmap
# randomisation of newer kernels.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for test in concurrency_tests dynamic_host_tests tool_tests; do
  setarch "$(uname -m)" -R "$tsan/bin/$test"
done
