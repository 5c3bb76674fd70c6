#!/usr/bin/env python3
"""vantrel-codec on one large input, -j 1 against -j 2, side by side.

Makes a text of --mib MiB (Base64 lines of 100 characters, from os.urandom), enciphers it, then runs
`encrypt` and `decrypt` on the whole input, to /dev/null, into a pipe that `cat` empties and to a file,
at -j 1 and -j 2 (first one, then the other, in turn), in interleaved rounds, each after a sync, so
that a change in the machine's load touches every column alike. With --baseline, a second
build of the tool runs in the same rounds, and the outputs of both must match byte for byte. Prints
medians of real time, of user+sys time and the largest peak resident memory, with the load average.

    python3 bench/tool_jobs.py build/bin/vantrel-codec [--baseline other/bin/vantrel-codec]
"""
import argparse
import base64
import filecmp
import os
import statistics
import subprocess
import tempfile
import time

KEY = "mole52KWD"


def make_text(path, mib):
    with open(path, "wb") as out:
        left = mib << 20
        while left > 0:
            chunk = base64.encodebytes(os.urandom(3 << 18)).replace(b"\n", b"")
            lines = b"".join(chunk[i:i + 99] + b"\n" for i in range(0, len(chunk), 99))
            out.write(lines[:left])
            left -= min(left, len(lines))


PIPE = "pipe"


def run(tool, args, destination):
    """Real seconds, user+sys seconds and peak resident MiB of one run. The destination PIPE is a pipe
    that `cat` empties into /dev/null, as in a pipeline."""
    # Through /usr/bin/time, whose small image is what the child holds before it becomes the tool: the
    # peak of a child forked straight from this interpreter would start at the interpreter's own size.
    with tempfile.NamedTemporaryFile("r") as peak:
        command = ["/usr/bin/time", "-o", peak.name, "-f", "%M", tool] + args
        # The last run's output still being written back to disk would slow this one.
        os.sync()
        start = time.perf_counter()
        if destination == PIPE:
            reader, writer = os.pipe()
            consumer = subprocess.Popen(["cat"], stdin=reader, stdout=subprocess.DEVNULL)
            child = subprocess.Popen(command, stdout=writer)
            os.close(reader)
            os.close(writer)
        else:
            consumer = None
            with open(destination, "wb") as out:
                child = subprocess.Popen(command, stdout=out)
        _, status, usage = os.wait4(child.pid, 0)
        if consumer:
            consumer.wait()
        real = time.perf_counter() - start
        if status != 0:
            raise SystemExit("%s %s failed with status %d" % (tool, " ".join(args), status))
        return real, usage.ru_utime + usage.ru_stime, int(peak.read().split()[-1]) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool")
    parser.add_argument("--baseline", help="another build of the tool, run in the same rounds")
    parser.add_argument("--mib", type=int, default=512)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--dir", default=tempfile.gettempdir(), help="where the input and output files go")
    options = parser.parse_args()
    tools = [("new", options.tool)] + ([("baseline", options.baseline)] if options.baseline else [])

    with tempfile.TemporaryDirectory(dir=options.dir) as work:
        text, cipher = os.path.join(work, "text"), os.path.join(work, "cipher")
        make_text(text, options.mib)
        run(options.tool, ["encrypt", text], cipher)
        inputs = {"encrypt": ["encrypt", text], "decrypt": ["decrypt", "-k", KEY, cipher]}
        results = {}
        print("load average before: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        for turn in range(options.rounds):
            for mode, args in inputs.items():
                for target in ("/dev/null", PIPE, "file"):
                    outputs = []
                    for name, tool in tools:
                        for jobs in ((1, 2) if turn % 2 == 0 else (2, 1)):
                            destination = (os.path.join(work, "%s-%d" % (name, jobs)) if target == "file"
                                           else os.devnull if target == "/dev/null" else PIPE)
                            results.setdefault((mode, target, name, jobs), []).append(
                                run(tool, args + ["-j", str(jobs)], destination))
                            if target == "file":
                                outputs.append(destination)
                    for other in outputs[1:]:
                        if not filecmp.cmp(outputs[0], other, shallow=False):
                            raise SystemExit("%s: %s and %s differ" % (mode, outputs[0], other))
                    for path in outputs:
                        os.remove(path)
        print("load average after:  %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        print("%-8s %-10s %-9s %14s %14s %12s %10s" % ("mode", "to", "build", "real -j1/-j2", "cpu -j1/-j2",
                                                        "j1/j2 real", "peak MiB"))
        for mode in inputs:
            for target in ("/dev/null", PIPE, "file"):
                for name, _ in tools:
                    one, two = results[(mode, target, name, 1)], results[(mode, target, name, 2)]
                    real = [statistics.median(r[0] for r in runs) for runs in (one, two)]
                    cpu = [statistics.median(r[1] for r in runs) for runs in (one, two)]
                    peak = [max(r[2] for r in runs) for runs in (one, two)]
                    print("%-8s %-10s %-9s %6.2f / %5.2f %6.2f / %5.2f %11.2fx %4.0f / %3.0f" % (
                        mode, target, name, real[0], real[1], cpu[0], cpu[1], real[0] / real[1], peak[0], peak[1]))


if __name__ == "__main__":
    main()
