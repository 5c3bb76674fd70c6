"""Runs a build's test suite under valgrind memcheck: each GoogleTest executable once, whole (ctest
starts one process per test case, which valgrind would make slow), every other test of an executable
we built as ctest runs it. Tests that start an interpreter or a script (bash, python) are left out:
their code is not ours. Exits 1 if any run reports an error or a leak.

Usage: valgrind-suite.py BUILD_FOLDER [ctest arguments that select tests, such as -LE huge]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import time

# nouserintercepts: an executable that replaces operator new itself (the allocation-failure test)
# keeps its own; valgrind still sees every block through malloc and free.
VALGRIND = ["valgrind", "--tool=memcheck", "--leak-check=full", "--error-exitcode=1",
            "--errors-for-leak-kinds=definite,possible", "--show-leak-kinds=definite,possible",
            "--soname-synonyms=somalloc=nouserintercepts", "--num-callers=30", "--quiet"]


def runs(build, selection):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", *selection],
                             check=True, capture_output=True, text=True).stdout
    build_root = os.path.realpath(build) + os.sep
    seen = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        if not command or not os.path.realpath(command[0]).startswith(build_root):
            print(f"valgrind: leaving out {test['name']} ({os.path.basename(command[0]) if command else 'no command'})")
            continue
        folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), build)
        if any(arg.startswith("--gtest_filter=") for arg in command[1:]):
            command = [command[0]]
        seen.setdefault(tuple(command), folder)
    return list(seen.items())


# Test cases on inputs of several MiB (the streams' and the tool's workers, long lines), which memcheck
# would take minutes over; they run natively, under AddressSanitizer and under Wine.
# The child of a fork ends with _exit, leaving on purpose what its parent's objects hold.
LEFT_OUT = ["WholeInputTest.WorkersChangeNoByte", "Streams.PiecesOfSeveralMegabytesAndWorkersGiveTheSameBytes",
            "TransformLineStreamTest.LongLines*", "StreamWorkers.AStreamWithWorkersGoesOnInTheChildOfAFork"]


def run(command, folder):
    start = time.monotonic()
    environment = dict(os.environ, GTEST_FILTER="-" + ":".join(LEFT_OUT))
    result = subprocess.run([*VALGRIND, *command], cwd=folder, capture_output=True, text=True,
                            errors="replace", env=environment)
    return command, result, time.monotonic() - start


def main():
    build, selection = sys.argv[1], sys.argv[2:]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for command, result, seconds in pool.map(lambda r: run(*r), runs(build, selection)):
            name = " ".join(os.path.basename(command[0]) if i == 0 else os.path.basename(a)
                            for i, a in enumerate(command))
            if result.returncode == 0:
                print(f"valgrind: {name}: clean in {seconds:.0f} s")
            else:
                failed += 1
                print(result.stdout[-4000:], result.stderr[-20000:], sep="\n")
                print(f"valgrind: {name}: FAILED (exit {result.returncode}) in {seconds:.0f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
