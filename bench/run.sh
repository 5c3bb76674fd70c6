#!/usr/bin/env bash
# Builds the benchmark in Release and runs it: the library's Encrypt and Decrypt against an OpenSSL 3
# host and the bit-string reference, on texts of 16 bytes, 1 KiB and 1 MiB, ending with a table of
# rates and ratios; then the peak resident memory of Encrypt on a 64 MiB text, from /usr/bin/time -v.
# Extra arguments go to the benchmark (e.g. --benchmark_filter=/16$). Timings are only as steady as
# the machine: run it on an otherwise idle one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash ci/install-deps.sh >/dev/null
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_BENCH=ON -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target vantrel_bench vantrel_peak_memory >/dev/null

# Repetitions in random order, reporting medians, so that a passing disturbance does not decide a ratio.
build-bench/bin/vantrel_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 "$@"

# Peak memory: what Encrypt adds to the resident size that the process has just before the call
# (its code and the 64 MiB text), against the size of the text.
echo
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
mib=64
/usr/bin/time -v build-bench/bin/vantrel_peak_memory "$mib" >"$out" 2>"$err"
cat "$out"
before=$(awk '/resident before Encrypt/ {print $4}' "$out")
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$err")
awk -v before="$before" -v peak="$peak" -v text=$((mib * 1024)) 'BEGIN {
  printf "maximum resident set size (time -v): %d KiB\n", peak
  printf "added by Encrypt: %d KiB = %.2f x the text\n", peak - before, (peak - before) / text
}'
