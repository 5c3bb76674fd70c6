# The GCC Release build of the whole tree (tests, developer tools, benchmark), warnings as errors: the
# build that users make, shared by 10-linux.sh, 30-packaging.sh and 50-valgrind.sh so that it is made
# once. Source it from the checkout's root, then: linux_build [targets...]
LINUX_BUILD=build-ci/linux

linux_build() {
  cmake -S . -B "$LINUX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON \
        -DVANTREL_BUILD_SBOX_GENERATOR=ON -DVANTREL_BUILD_BENCH=ON >/dev/null
  if [ $# -gt 0 ]; then cmake --build "$LINUX_BUILD" --target "$@"; else cmake --build "$LINUX_BUILD"; fi
}
