# The sanitizers' run-time options for every instrumented program that the stages run, whichever
# compiler built it. Sourced by sanitize-build.sh and 32-sanitizers-gcc.sh.
# Reports as errors, with stacks; leaks are reported when a process ends.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
