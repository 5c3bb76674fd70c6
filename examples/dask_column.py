"""Enciphers a column of texts on a Dask cluster of worker processes, partition by partition, deciphers
the cipher column there again, and checks both against a serial run.

    VANTREL_CODEC_LIBRARY=build/lib/libVantrelCodec.so PYTHONPATH=bindings/python \\
        /usr/bin/python3 examples/dask_column.py [--rows N] [--partitions N] [--workers N]

(With the package installed by `cmake --install`, neither variable is needed.) Debian's Dask is
python3-distributed with python3-pandas, for Debian's /usr/bin/python3.

The rules that make this work in worker processes:
- Only plain data and module-level functions travel to the workers. The functions below refer to the
  module vantrel_codec by name, so a worker imports the module itself; no ctypes object (the loaded
  library, its functions, a result pointer) is ever pickled.
- Each worker process loads the library lazily, on its first partition, and keeps it in the module
  (vantrel_codec's own cache) for every later partition: one load per process. The workers inherit the
  client's environment, VANTREL_CODEC_LIBRARY and PYTHONPATH included.
- One call per partition, not per row: encrypt_many and decrypt_many hand the whole partition to the
  library in one call, whose cipher works on the blocks of all its rows together.

Spark takes the same function shape in mapPartitions, one Python worker process per executor core:

    def decipher_rows(rows):                       # module-level, shipped to the executors
        import vantrel_codec                       # loads the library once per Python worker
        rows = list(rows)
        texts = vantrel_codec.decrypt_many((row.cipher for row in rows), KEY)
        return ((row.id, text.decode("utf-8")) for row, text in zip(rows, texts))

    deciphered = table.select("id", "cipher").rdd.mapPartitions(decipher_rows).toDF(["id", "text"])

or, with Arrow, table.mapInPandas(lambda frames: (frame.assign(text=decipher_partition(frame.cipher,
KEY)) for frame in frames), schema=...). Let the executors find the library as the Dask workers do:
install the package on every node with `cmake --install`, or set VANTREL_CODEC_LIBRARY through
spark.executorEnv.VANTREL_CODEC_LIBRARY.
"""
import argparse
import os
import sys
import tempfile

import dask.dataframe as dd
import pandas as pd
from dask.distributed import Client, LocalCluster

import vantrel_codec

KEY = "mole52KWD"


def encipher_partition(texts):
    """The cipher texts of one partition of the text column (a pandas Series of str), in their UTF-8
    form, as str, with the partition's index. Runs in a worker."""
    ciphers = vantrel_codec.encrypt_many(texts)
    return pd.Series([cipher.decode("gbk") for cipher in ciphers], index=texts.index, name="cipher", dtype=object)


def decipher_partition(ciphers, key):
    """The deciphered texts of one partition of the cipher column (a pandas Series of str or bytes),
    as str, with the partition's index. Runs in a worker."""
    texts = vantrel_codec.decrypt_many(ciphers, key)
    return pd.Series([text.decode("utf-8") for text in texts], index=ciphers.index, name="text", dtype=object)


def worker_state():
    """This process's id and the library it has loaded, if any. Runs in each worker via Client.run."""
    loaded = vantrel_codec._loaded
    return os.getpid(), None if loaded is None else loaded._name


def plain_table(rows):
    """A table of ids and texts of a few lengths, some outside ASCII."""
    texts = [f"customer {i}: caf\u00e9 order {i * 7919 % 10007}" + " note" * (i % 5) for i in range(rows)]
    return pd.DataFrame({"id": range(rows), "text": texts})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rows", type=int, default=20000)
    parser.add_argument("--partitions", type=int, default=8)
    parser.add_argument("--workers", type=int, default=2)
    args = parser.parse_args()

    table = plain_table(args.rows)
    serial_ciphers = encipher_partition(table.text)
    serial = decipher_partition(serial_ciphers, KEY)

    with tempfile.TemporaryDirectory(prefix="vantrel-dask-") as scratch, \
            LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                         scheduler_port=0, dashboard_address=None, local_directory=scratch) as cluster, \
            Client(cluster, timeout="60s") as client:
        texts = dd.from_pandas(table, npartitions=args.partitions).text
        ciphers = texts.map_partitions(encipher_partition, meta=("cipher", object))
        distributed_ciphers, distributed = dd.compute(
            ciphers, ciphers.map_partitions(decipher_partition, KEY, meta=("text", object)))
        workers = client.run(worker_state)

    print(f"{args.rows} rows in {args.partitions} partitions on {len(workers)} worker processes:")
    for address, (pid, library) in sorted(workers.items()):
        print(f"  {address} pid {pid}: {library or 'library not loaded (no partition)'}")
    print(pd.DataFrame({"cipher": distributed_ciphers, "text": distributed}).head(3).to_string())

    problems = []
    if not distributed_ciphers.equals(serial_ciphers):
        problems.append("the cluster's cipher column differs from the serial run")
    if not distributed.equals(serial):
        problems.append("the cluster's deciphered column differs from the serial run")
    if serial.tolist() != table.text.tolist():
        problems.append("the serial run does not give the enciphered texts back")
    if any(pid == os.getpid() for pid, _ in workers.values()):
        problems.append("a worker ran in the client's process")
    if not any(library for _, library in workers.values()):
        problems.append("no worker loaded the library")
    for problem in problems:
        print(f"dask_column: {problem}", file=sys.stderr)
    if not problems:
        print("equal to the serial run")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
