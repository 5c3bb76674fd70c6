"""encrypt_many / decrypt_many against a Python loop of the single calls, side by side in one run.

    VANTREL_CODEC_LIBRARY=build/lib/libVantrelCodec.so PYTHONPATH=bindings/python \\
        /usr/bin/python3 bench/python_batch.py [--rounds N] [--scale F]

For texts of 16 bytes (a million of them), 256 bytes and 4 KiB, prints items per second of each way
(medians) and the batch's speed-up over the loop: enciphering, deciphering bytes, deciphering str (the
cipher texts' UTF-8 form), and the round trip of the first two. Each round runs the batch and then the
loop on the same items, and the speed-up is the median of the rounds' ratios, which keeps a noisy,
shared machine's swings out of the ratio. Every round also checks that both ways give the same items.
--scale multiplies the number of texts of every size.
"""
import argparse
import gc
import statistics
import time

import vantrel_codec

KEY = "mole52KWD"

# (text size in bytes, number of texts)
SIZES = ((16, 1_000_000), (256, 100_000), (4096, 10_000))


def timed(function, items):
    # The collector would otherwise run during the loop's allocations, at a time that varies by round.
    gc.collect()
    gc.disable()
    try:
        start = time.perf_counter()
        result = function(items)
        return time.perf_counter() - start, result
    finally:
        gc.enable()


def compare(name, batch, single, items, rounds):
    batch_times, loop_times = [], []
    for _ in range(rounds):
        batch_time, batch_result = timed(batch, items)
        loop_time, loop_result = timed(lambda xs: [single(x) for x in xs], items)
        if batch_result != loop_result:
            raise SystemExit(f"{name}: the batch and the loop differ")
        batch_times.append(batch_time)
        loop_times.append(loop_time)
    count = len(items)
    b, l = count / statistics.median(batch_times), count / statistics.median(loop_times)
    ratio = statistics.median(loop / batch for batch, loop in zip(batch_times, loop_times))
    print(f"{name:<30} batch {b / 1e3:9.1f} k/s   loop {l / 1e3:8.1f} k/s   batch/loop {ratio:6.2f}x", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    for size, count in SIZES:
        count = max(1, int(count * args.scale))
        texts = [(b"%08d" % i * (size // 8 + 1))[:size] for i in range(count)]
        ciphers = vantrel_codec.encrypt_many(texts)
        as_str = [c.decode("gbk") for c in ciphers]
        label = f"{count:,} x {size} B"
        compare(f"encrypt {label}", vantrel_codec.encrypt_many, vantrel_codec.encrypt, texts, args.rounds)
        compare(f"decrypt {label}", lambda xs: vantrel_codec.decrypt_many(xs, KEY),
                lambda x: vantrel_codec.decrypt(x, KEY), ciphers, args.rounds)
        compare(f"decrypt str {label}", lambda xs: vantrel_codec.decrypt_many(xs, KEY),
                lambda x: vantrel_codec.decrypt(x, KEY), as_str, args.rounds)
        compare(f"round trip {label}", lambda xs: vantrel_codec.decrypt_many(vantrel_codec.encrypt_many(xs), KEY),
                lambda x: vantrel_codec.decrypt(vantrel_codec.encrypt(x), KEY), texts, args.rounds)


if __name__ == "__main__":
    main()
