#!/usr/bin/env bash
# The project's one test command: installs whatever Debian packages are missing, then runs every
# stage in ci/stages/ in order, each building into its own folder under build-ci/. Stages keep
# running after a failure so that one run reports them all.
set -uo pipefail
cd "$(dirname "$0")/.."

bash ci/install-deps.sh || { echo "test-all: installing the build dependencies failed" >&2; exit 1; }

passed=0 failed=0 failures=()
for stage in ci/stages/*.sh; do
  name=$(basename "$stage" .sh)
  echo "=== stage $name"
  start=$SECONDS
  if bash "$stage"; then
    passed=$((passed + 1))
    echo "=== stage $name passed in $((SECONDS - start)) s"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "=== stage $name FAILED after $((SECONDS - start)) s"
  fi
done

[ ${#failures[@]} -eq 0 ] || echo "failed stages: ${failures[*]}"
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
