# The GCC Release build of the whole tree (tests, developer tools, benchmark), warnings as errors: the
# build that users make, shared by 10-linux.sh, 30-packaging.sh and 50-valgrind.sh so that it is made
# once. Source it from the checkout's root, then: linux_build [targets...]
# Its settings are the preset ci-linux (CMakePresets.json); LINUX_BUILD is that preset's folder.
LINUX_BUILD=build-ci/linux

linux_build() {
  cmake --preset ci-linux >/dev/null
  if [ $# -gt 0 ]; then cmake --build --preset ci-linux --target "$@"; else cmake --build --preset ci-linux; fi
}
