# The clang build with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, shared
# by 30-sanitizers.sh and 40-fuzz.sh: one configuration in one folder, so the second stage finds the
# library already built. Source it from the checkout's root, then: sanitize_build [targets...]
# Its settings are the preset ci-sanitize (CMakePresets.json); SANITIZE_BUILD is that preset's folder.
SANITIZE_BUILD=build-ci/sanitize

sanitize_build() {
  command -v clang++ >/dev/null || { echo "clang++ is missing (ci/install-deps.sh installs it)" >&2; return 1; }
  cmake --preset ci-sanitize >/dev/null
  if [ $# -gt 0 ]; then cmake --build --preset ci-sanitize --target "$@"; else cmake --build --preset ci-sanitize; fi
}

source "$(dirname "${BASH_SOURCE[0]}")/sanitizer-options.sh"
