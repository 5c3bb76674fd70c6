#!/usr/bin/env bash
# The library's unit tests (cipher, armour, message layer, exports, streams and columns) under GCC's
# AddressSanitizer and UndefinedBehaviorSanitizer: GCC instruments other places than clang and
# evaluates constant expressions differently, so a build that passes with clang may still fail or
# report here. The rest of the suite runs instrumented in 30-sanitizers.sh only, to keep this stage short.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/sanitizer-options.sh

build=build-ci/gcc-sanitize  # the preset's folder
tests=(cipher_tests armour_tests message_tests exports_tests stream_api_tests)
cmake --preset ci-gcc-sanitize >/dev/null
cmake --build --preset ci-gcc-sanitize --target "${tests[@]}"
for test in "${tests[@]}"; do
  "$build/bin/$test" --gtest_brief=1
done
