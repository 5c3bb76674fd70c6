#!/usr/bin/env python3
"""vantrel-codec --lines against the whole input on the same text, and inspect --lines, side by side.

Makes a text of --mib MiB (lines of 99 Base64 characters and a line end, as tool_jobs.py does) and
runs, at -j 1 and to /dev/null, in interleaved rounds that each start after a sync:

  encrypt          the whole text as one message
  encrypt --lines  each line a message
  decrypt          the whole text's cipher text
  decrypt --lines  the cipher texts of the lines, one a line
  inspect --lines  the same cipher texts

With --baseline, the other build's --lines runs join the rounds, and its outputs must match this
build's byte for byte. Prints the median real time of each, the rate in MiB of text a second, and the
ratios that matter: --lines to whole, and inspect to decrypt --lines. The machine's load average is
shown before and after; on a shared machine only medians of several rounds say anything.

    python3 bench/tool_lines.py build/bin/vantrel-codec [--baseline other/bin/vantrel-codec]
"""
import argparse
import filecmp
import os
import statistics
import subprocess
import tempfile
import time

from tool_jobs import KEY, make_text


def timed(tool, args, destination=os.devnull):
    """Real seconds of one run; its output goes to `destination`."""
    os.sync()
    start = time.perf_counter()
    with open(destination, "wb") as out:
        status = subprocess.run([tool, *args, "-j", "1"], stdout=out).returncode
    real = time.perf_counter() - start
    # inspect exits with 1 when a text is damaged; none of these is.
    if status != 0:
        raise SystemExit("%s %s failed with status %d" % (tool, " ".join(args), status))
    return real


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool")
    parser.add_argument("--baseline", help="another build of the tool, whose --lines runs join the rounds")
    parser.add_argument("--mib", type=int, default=512)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--dir", default=tempfile.gettempdir(), help="where the input files go")
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(dir=options.dir) as work:
        text = os.path.join(work, "text")
        whole_cipher, line_ciphers = os.path.join(work, "whole-cipher"), os.path.join(work, "line-ciphers")
        make_text(text, options.mib)
        timed(options.tool, ["encrypt", text], whole_cipher)
        timed(options.tool, ["encrypt", "--lines", text], line_ciphers)
        runs = [
            ("new", "encrypt", ["encrypt", text]),
            ("new", "encrypt --lines", ["encrypt", "--lines", text]),
            ("new", "decrypt", ["decrypt", "-k", KEY, whole_cipher]),
            ("new", "decrypt --lines", ["decrypt", "--lines", "-k", KEY, line_ciphers]),
            ("new", "inspect --lines", ["inspect", "--lines", line_ciphers]),
        ]
        if options.baseline:
            for mode in ("encrypt --lines", "decrypt --lines"):
                out = os.path.join(work, "out")
                args = next(a for _, m, a in runs if m == mode)
                for tool, name in ((options.tool, "new"), (options.baseline, "baseline")):
                    timed(tool, args, out + "-" + name)
                if not filecmp.cmp(out + "-new", out + "-baseline", shallow=False):
                    raise SystemExit("%s: the two builds' outputs differ" % mode)
                os.remove(out + "-new")
                os.remove(out + "-baseline")
            runs += [("baseline", mode, args) for name, mode, args in runs if mode.endswith("--lines")
                     and not mode.startswith("inspect")]
        times = {}
        print("load average before: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        for turn in range(options.rounds):
            # Every other round backwards, so that no run always follows the same one.
            for name, mode, args in (runs if turn % 2 == 0 else runs[::-1]):
                tool = options.tool if name == "new" else options.baseline
                times.setdefault((name, mode), []).append(timed(tool, args))
        print("load average after:  %s" % " ".join(open("/proc/loadavg").read().split()[:3]))

        median = {key: statistics.median(values) for key, values in times.items()}
        print("%d MiB of text in lines of 100 bytes, -j 1, to /dev/null, median of %d rounds"
              % (options.mib, options.rounds))
        print("%-9s %-16s %9s %12s" % ("build", "run", "real s", "MiB/s text"))
        for (name, mode), real in median.items():
            print("%-9s %-16s %9.2f %12.0f" % (name, mode, real, options.mib / real))
        for way in ("encrypt", "decrypt"):
            print("%s --lines / whole input, throughput: %.2f" % (
                way, median[("new", way)] / median[("new", way + " --lines")]))
        print("inspect --lines / decrypt --lines, throughput: %.2f" % (
            median[("new", "decrypt --lines")] / median[("new", "inspect --lines")]))


if __name__ == "__main__":
    main()
