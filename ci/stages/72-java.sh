#!/usr/bin/env bash
# The Java binding: the library of the Release build, then the binding's jar and its JUnit 5 tests, which
# load that library through JNA (ctest's java_binding).
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

command -v javac >/dev/null && [ -f /usr/share/java/jna.jar ] &&
  [ -f /usr/share/java/junit-platform-console-standalone.jar ] ||
  { echo "72-java: a JDK, libjna-java or junit5 is missing (ci/install-deps.sh installs them)" >&2; exit 1; }

linux_build VantrelCodec vantrel_codec_jar vantrel_codec_java_tests
ctest --test-dir "$LINUX_BUILD" --output-on-failure -R '^java_binding$'
