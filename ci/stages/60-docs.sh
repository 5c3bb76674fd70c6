#!/usr/bin/env bash
# The documents' examples, run as their readers run them: every fenced block of README.md,
# CONTRIBUTING.md and docs/*.md, in a scratch copy of the checkout whose build/ is the Release build of
# 10-linux.sh (ci/stages/lib/check_docs.py says how blocks are marked). Also fails when the fuzz table
# of docs/reliability.md misses a target of tests/fuzz/. The checker's own tests run first, so that a
# checker that passes anything cannot pass the documents.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/linux-build.sh

export PYTHONDONTWRITEBYTECODE=1
(cd ci/stages/lib && /usr/bin/python3 -m unittest -q test_check_docs)
# What the examples run: the library, the tool, the SQLite extension, the Java binding's jar, and what
# cmake --install and cpack take from the build.
linux_build VantrelCodec vantrel-codec vantrel_sqlite vantrel_codec_jar
/usr/bin/python3 ci/stages/lib/check_docs.py . "$LINUX_BUILD" README.md CONTRIBUTING.md docs/*.md
