#!/usr/bin/env bash
# The library's main job, shown with its command-line tool: builds the library and vantrel-codec, then
# enciphers a text, shows the cipher text and deciphers it again. Usage: examples/demo.sh ["some text"]
set -euo pipefail
cd "$(dirname "$0")/.."
bash ci/install-deps.sh >/dev/null
cmake -S . -B build-demo -G Ninja -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build build-demo --target vantrel-codec >/dev/null
export PATH="$PWD/build-demo/bin:$PATH"

text=${1:-some text}
quoted=$(printf '%q' "$text")

# Prints a command, then its output.
show() {
  echo "\$ $1"
  bash -c "set -o pipefail; $1"
  echo
}

show "printf '%s' $quoted | vantrel-codec encrypt --hex"
show "printf '%s' $quoted | vantrel-codec encrypt --utf8"
show "printf '%s' $quoted | vantrel-codec encrypt | vantrel-codec decrypt -k mole52KWD; echo"
show "printf 'first\nsecond\n\nfourth\n' | vantrel-codec encrypt --lines -j 2 | vantrel-codec decrypt --lines -j 2 -k mole52KWD"

back=$(printf '%s' "$text" | vantrel-codec encrypt | vantrel-codec decrypt -k mole52KWD)
if [ "$back" = "$text" ]; then echo "round trip: ok"; else echo "round trip: MISMATCH"; exit 1; fi
