"""The SQLite extension on a table of 1 million rows: UPDATE ... SET cipher = vantrel_encrypt(plain), with
plain as BLOB and as TEXT, and SET back = vantrel_decrypt(stored, key), each beside an UPDATE that writes
the same column with a copy of bytes of the same size, which is what SQLite itself costs. An in-memory
database, so that no disk is timed.

    /usr/bin/python3 bench/sqlite_update.py build/lib/vantrel_sqlite [ROWS] [ROUNDS]

Prints the median seconds of each UPDATE over the rounds (the ways interleaved, so that a noisy,
shared machine's swings fall on all of them), rows per second, and the time per row beyond its copy.
"""
import sqlite3
import statistics
import sys
import time

KEY = "mole52KWD"

# Each way with the copy that writes what it writes, without computing it.
WAYS = {
    "copy of stored bytes": ("UPDATE t SET cipher = stored", None),
    "vantrel_encrypt(BLOB)": ("UPDATE t SET cipher = vantrel_encrypt(plain)", "copy of stored bytes"),
    "vantrel_encrypt(TEXT)": ("UPDATE t SET cipher = vantrel_encrypt(plain_text)", "copy of stored bytes"),
    "copy of plain texts": ("UPDATE t SET back = plain", None),
    "vantrel_decrypt(BLOB, key)": (f"UPDATE t SET back = vantrel_decrypt(stored, '{KEY}')", "copy of plain texts"),
}


def main():
    module = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5

    db = sqlite3.connect(":memory:", isolation_level=None)
    db.enable_load_extension(True)
    db.load_extension(module)
    db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, plain BLOB, plain_text TEXT, stored BLOB, cipher, back)")
    db.executemany("INSERT INTO t (id, plain, plain_text) VALUES (?, ?, ?)",
                   ((i, b"customer %d" % i, "customer %d" % i) for i in range(rows)))
    db.execute("UPDATE t SET stored = vantrel_encrypt(plain)")
    db.execute("UPDATE t SET back = vantrel_decrypt(stored, ?)", (KEY,))
    wrong = db.execute("SELECT count(*) FROM t WHERE back IS NOT plain").fetchone()[0]
    print(f"{rows} rows of 10 to 16 bytes; rows whose deciphering is wrong: {wrong}")

    seconds = {way: [] for way in WAYS}
    names = list(WAYS)
    for r in range(rounds):
        for way in names[r % len(names):] + names[:r % len(names)]:
            start = time.perf_counter()
            db.execute(WAYS[way][0])
            seconds[way].append(time.perf_counter() - start)

    medians = {way: statistics.median(times) for way, times in seconds.items()}
    print(f"{'UPDATE':<28} {'seconds':>8} {'rows/s':>12} {'ns a row beyond its copy':>25}")
    for way, (_, copy) in WAYS.items():
        beyond = f"{(medians[way] - medians[copy]) * 1e9 / rows:25.0f}" if copy else ""
        print(f"{way:<28} {medians[way]:8.3f} {rows / medians[way]:12,.0f} {beyond}")

if __name__ == "__main__":
    main()
