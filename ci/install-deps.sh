#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing. Needs root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config      # the build
  libgtest-dev                          # unit tests
  libssl-dev                            # OpenSSL's DES as a test oracle, and the benchmark's rival
  g++-mingw-w64-x86-64                  # the Windows cross build
  wine64                                # runs the Windows tests
  python3                               # the ctypes host test and the valgrind stage's runner
  python3-distributed python3-pandas    # the Dask example, on a local cluster of worker processes
  python3-pip python3-setuptools        # the Python wheel, built by pip through setup.py
  python3-wheel python3-venv            # and installed into a virtual environment
  mono-mcs mono-runtime                 # the .NET binding's test
  default-jdk-headless libjna-java      # the Java binding: javac and jar, and JNA
  junit5                                # the Java binding's tests, under JUnit 5's console launcher
  clang libclang-rt-14-dev llvm         # sanitizer and fuzz builds: libFuzzer, runtimes, symbolizer
  clang-format                          # the layout check (ci/format.sh), version 14 as clang's
  valgrind                              # memcheck over the test suite
  libbenchmark-dev                      # the benchmark (bench/, bench/run.sh)
  time                                  # /usr/bin/time -v, for the benchmark's peak-memory figure
  dpkg-dev file                         # the .deb's dependencies: dpkg-shlibdeps, and CPack's ELF test
  unzip                                 # checks the Windows zip
  postgresql-15 postgresql-server-dev-15   # the PostgreSQL extension: its server (with pgcrypto) and PGXS
  sqlite3 libsqlite3-dev                # the SQLite extension: the shell that tests it, and its headers
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
