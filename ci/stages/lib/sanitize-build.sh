# The clang build with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, shared
# by 30-sanitizers.sh and 40-fuzz.sh: one configuration in one folder, so the second stage finds the
# library already built. Source it from the checkout's root, then: sanitize_build [targets...]
SANITIZE_BUILD=build-ci/sanitize

sanitize_build() {
  command -v clang++ >/dev/null || { echo "clang++ is missing (ci/install-deps.sh installs it)" >&2; return 1; }
  cmake -S . -B "$SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DVANTREL_SANITIZERS=address,undefined -DVANTREL_FUZZ=ON >/dev/null
  if [ $# -gt 0 ]; then cmake --build "$SANITIZE_BUILD" --target "$@"; else cmake --build "$SANITIZE_BUILD"; fi
}

# Reports as errors, with stacks; leaks are reported when a process ends.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
