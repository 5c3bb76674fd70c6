#!/usr/bin/env bash
# libFuzzer on every fuzz target (tests/fuzz/<name>_fuzzer.cpp) for about 60 s in all, from the
# committed seeds and regressions, under AddressSanitizer and UndefinedBehaviorSanitizer. Inputs stay
# within 1 KiB (128 blocks): longer ones reach no new code, only cost time. A crash or a
# broken property fails the stage and leaves its input in build-ci/fuzz-findings/: commit it as
# tests/fuzz/regressions/<name>/<what-it-breaks>, so that every test run replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/../.."
source ci/stages/lib/sanitize-build.sh

names=()
for source in tests/fuzz/*_fuzzer.cpp; do
  name=$(basename "$source" _fuzzer.cpp)
  names+=("$name")
done
targets=("${names[@]/%/_fuzzer}")
sanitize_build "${targets[@]}"

total_seconds=${VANTREL_FUZZ_SECONDS:-60}
seconds=$((total_seconds / ${#names[@]}))
[ "$seconds" -ge 5 ] || seconds=5
findings=build-ci/fuzz-findings
rm -rf build-ci/fuzz-work "$findings"
mkdir -p "$findings"

failed=0
for name in "${names[@]}"; do
  # New inputs go to a scratch folder, never into the committed corpus.
  work=build-ci/fuzz-work/$name
  mkdir -p "$work"
  inputs=("tests/fuzz/corpus/$name")
  [ -d "tests/fuzz/regressions/$name" ] && inputs+=("tests/fuzz/regressions/$name")
  log=build-ci/fuzz-work/$name.log
  if "$SANITIZE_BUILD/bin/${name}_fuzzer" -max_total_time="$seconds" -max_len=1024 -timeout=30 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       "$work" "${inputs[@]}" >"$log" 2>&1; then
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: $executions executions in $seconds s, no finding"
  else
    failed=1
    tail -n 60 "$log"
    echo "fuzz $name: FINDING; the input is in $findings/" >&2
  fi
done
exit "$failed"
