#!/usr/bin/env bash
# A build as a compiler or target without AVX2 and AVX-512 gets it: the wide bitsliced kernels and the
# vector armour codecs left out, and the word engine's round built from C++ rather than x86-64
# assembly. Every CPU level must then run the portable kernel and the armour's portable path, the
# library's streams and columns included.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-ci/portable-kernel-only  # the preset's folder
tests=(cipher_tests armour_tests stream_api_tests)
cmake --preset ci-portable-kernel-only
cmake --build --preset ci-portable-kernel-only --target "${tests[@]}"
if grep -q -- '-mavx' "$build/build.ninja"; then
  echo "a wide kernel was built although it was switched off" >&2
  exit 1
fi
if ! grep -q -- '-DVANTREL_HAVE_X86_WORD_ROUND=0' "$build/build.ninja"; then
  echo "the word engine's round was not built from C++" >&2
  exit 1
fi
for test in "${tests[@]}"; do
  "$build/bin/$test"
done
