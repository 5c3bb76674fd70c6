#!/usr/bin/env bash
# A build as a compiler or target without AVX2 and AVX-512 gets it: the wide bitsliced kernels and the
# vector armour codecs left out, and the word engine's round built from C++ rather than x86-64
# assembly. The engine must then run at 64 bits and refuse the wider widths, and the armour run its
# portable path, under the tool's streams too.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-ci/portable-kernel-only -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON \
      -DVANTREL_HAVE_AVX2_KERNEL=0 -DVANTREL_HAVE_AVX512_KERNEL=0 \
      -DVANTREL_HAVE_AVX2_ARMOUR=0 -DVANTREL_HAVE_VBMI2_ARMOUR=0 \
      -DVANTREL_HAVE_X86_WORD_ROUND=0
cmake --build build-ci/portable-kernel-only --target cipher_tests armour_tests tool_tests
if grep -q -- '-mavx' build-ci/portable-kernel-only/build.ninja; then
  echo "a wide kernel was built although it was switched off" >&2
  exit 1
fi
if ! grep -q -- '-DVANTREL_HAVE_X86_WORD_ROUND=0' build-ci/portable-kernel-only/build.ninja; then
  echo "the word engine's round was not built from C++" >&2
  exit 1
fi
build-ci/portable-kernel-only/bin/cipher_tests
build-ci/portable-kernel-only/bin/armour_tests
build-ci/portable-kernel-only/bin/tool_tests
