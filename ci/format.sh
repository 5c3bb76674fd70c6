#!/usr/bin/env bash
# Lays out every tracked C and C++ source as .clang-format says, in place; with --check, changes
# nothing and fails, naming each place, where a source differs from that layout (stage 05-format).
# The S-box circuit headers are left out: devtools/sbox-circuits writes them, and rewrites them whole.
# The layout is that of clang-format 14, which CI installs; another version may lay out a few lines
# differently.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  --check) mode=(--dry-run -Werror) ;;
  "") mode=(-i) ;;
  *) echo "usage: ci/format.sh [--check]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || { echo "clang-format is missing (ci/install-deps.sh installs it)" >&2; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "ci/format.sh: not a git checkout" >&2; exit 1; }
version=$(clang-format --version)
[[ "$version" == *" version 14."* ]] || echo "ci/format.sh: CI formats with clang-format 14, this is: $version" >&2

git ls-files -z -- '*.c' '*.cpp' '*.h' ':(exclude,glob)**/SBoxCircuits.h' ':(exclude,glob)**/SBoxCircuitsTernary.h' |
  xargs -0 -r clang-format --style=file "${mode[@]}"
