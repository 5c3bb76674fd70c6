"""encrypt_many / decrypt_many against a Python loop of the single calls, side by side in one run.

    VANTREL_CODEC_LIBRARY=build/lib/libVantrelCodec.so PYTHONPATH=bindings/python /usr/bin/python3 bench/python_batch.py

Prints, for texts of a few sizes, items per second of each way (medians) and the batch's speed-up over
the loop (the median of the ratios of rounds that run the two ways one after the other, which keeps
a noisy, shared machine's swings out of the ratio).
"""
import statistics
import sys
import time

import vantrel_codec

KEY = "mole52KWD"


def rate(function, items, count):
    start = time.perf_counter()
    function(items)
    return count / (time.perf_counter() - start)


def compare(name, batch, single, items, rounds):
    batch_rates, loop_rates = [], []
    for _ in range(rounds):
        batch_rates.append(rate(batch, items, len(items)))
        loop_rates.append(rate(lambda xs: [single(x) for x in xs], items, len(items)))
    b, l = statistics.median(batch_rates), statistics.median(loop_rates)
    ratio = statistics.median(x / y for x, y in zip(batch_rates, loop_rates))
    print(f"{name:<28} batch {b / 1e3:8.1f} k/s   loop {l / 1e3:8.1f} k/s   batch/loop {ratio:5.2f}x")


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    for size, count in ((16, 20000), (256, 10000), (4096, 2000)):
        texts = [(b"%08d" % i * (size // 8 + 1))[:size] for i in range(count)]
        ciphers = vantrel_codec.encrypt_many(texts)
        as_str = [c.decode("gbk") for c in ciphers]
        compare(f"encrypt {size} B bytes", vantrel_codec.encrypt_many, vantrel_codec.encrypt, texts, rounds)
        compare(f"decrypt {size} B bytes", lambda xs: vantrel_codec.decrypt_many(xs, KEY),
                lambda x: vantrel_codec.decrypt(x, KEY), ciphers, rounds)
        compare(f"decrypt {size} B str", lambda xs: vantrel_codec.decrypt_many(xs, KEY),
                lambda x: vantrel_codec.decrypt(x, KEY), as_str, rounds)


if __name__ == "__main__":
    main()
