#!/usr/bin/env bash
# Rows per second of `SELECT count(vantrel_decrypt(c, key))` over a table of short cipher texts (1 million
# rows unless told), beside pgcrypto's `decrypt(d, key, 'des-ecb/pad:none')` over the same texts
# enciphered with DES by pgcrypto, and the scan alone (`count(c)`), in one session of one throwaway
# server, in interleaved rounds; medians. One process runs each query (no parallel workers, no JIT), so
# the figures are per core. Builds the library in Release (build-bench/, as bench/run.sh does) and the
# extension against it, and installs the extension into the server's folders: run it as root on Debian.
# Timings are only as steady as the machine.
#
#   bash bench/postgresql_decrypt.sh [ROWS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
rounds=${2:-5}

bash ci/install-deps.sh >/dev/null
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_BENCH=ON \
      -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target VantrelCodec >/dev/null
export PG_CONFIG=/usr/lib/postgresql/15/bin/pg_config
mkdir -p build-bench/postgresql
make -s -C build-bench/postgresql -f "$PWD/bindings/postgresql/Makefile" PG_CONFIG="$PG_CONFIG" \
     VANTREL_LIBDIR="$PWD/build-bench/lib" all install >/dev/null

source bindings/postgresql/scratch-server.sh
trap scratch_server_stop EXIT
trap 'exit 1' INT TERM HUP
scratch_server_start shared_buffers=512MB

psql -X -q -v ON_ERROR_STOP=1 -v rows="$rows" -v rounds="$rounds" <<'SQL'
CREATE EXTENSION vantrel_codec;
CREATE EXTENSION pgcrypto;
SET max_parallel_workers_per_gather = 0;
SET jit = off;

-- Texts of 10 to 16 bytes, two blocks each; pgcrypto's DES without padding needs them filled up with
-- zero bytes to whole blocks, as the library fills them.
CREATE TABLE texts AS
    SELECT i AS id, convert_to('customer ' || i, 'UTF8') AS plain FROM generate_series(1, :rows) AS i;
ALTER TABLE texts ADD COLUMN vantrel bytea, ADD COLUMN des bytea;
UPDATE texts SET vantrel = vantrel_encrypt(plain),
                 des = encrypt(plain || substring('\x0000000000000000'::bytea FROM 1 FOR (8 - length(plain) % 8) % 8),
                               'mole52KW', 'des-ecb/pad:none');
VACUUM ANALYZE texts;

SELECT count(*) FILTER (WHERE vantrel_decrypt(vantrel, 'mole52KWD') <> plain) AS wrong_vantrel_codec,
       count(*) FILTER (WHERE rtrim(decrypt(des, 'mole52KW', 'des-ecb/pad:none'), '\x00'::bytea) <> plain)
           AS wrong_pgcrypto
  FROM texts;

CREATE FUNCTION pg_temp.seconds(query text) RETURNS float8 LANGUAGE plpgsql AS $$
DECLARE
    started timestamptz := clock_timestamp();
BEGIN
    EXECUTE query;
    RETURN extract(epoch FROM clock_timestamp() - started);
END
$$;
CREATE TEMP TABLE timings (round int, way text, seconds float8);
CREATE TEMP TABLE ways (position int, way text, query text);
INSERT INTO ways VALUES
    (1, 'vantrel_decrypt', $q$SELECT count(vantrel_decrypt(vantrel, 'mole52KWD')) FROM texts$q$),
    (2, 'pgcrypto decrypt des-ecb', $q$SELECT count(decrypt(des, 'mole52KW', 'des-ecb/pad:none')) FROM texts$q$),
    (3, 'scan alone', $q$SELECT count(vantrel) FROM texts$q$);
-- Once each to warm the cache, then the rounds, each taking the ways in another order.
SELECT pg_temp.seconds(query) FROM ways \g /dev/null
SELECT format('INSERT INTO timings VALUES (%s, %L, pg_temp.seconds(%L))', r, way, query)
  FROM generate_series(1, :rounds) AS r, ways ORDER BY r, (position + r) % 3 \gexec

\echo
\echo medians of the rounds, and the time per row beyond that of the scan:
SELECT way, round(:rows / percentile_cont(0.5) WITHIN GROUP (ORDER BY seconds)) AS rows_per_second,
       round((percentile_cont(0.5) WITHIN GROUP (ORDER BY seconds))::numeric, 3) AS seconds,
       round(((percentile_cont(0.5) WITHIN GROUP (ORDER BY seconds) -
               (SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY seconds) FROM timings WHERE way = 'scan alone'))
              * 1e9 / :rows)::numeric) AS ns_per_row_beyond_the_scan
  FROM timings GROUP BY way ORDER BY seconds;
\echo how many times as fast as pgcrypto vantrel_decrypt ran, the median of the ratios of each round:
SELECT round((percentile_cont(0.5) WITHIN GROUP (ORDER BY p.seconds / v.seconds))::numeric, 2) AS ratio
  FROM timings v JOIN timings p USING (round)
 WHERE v.way = 'vantrel_decrypt' AND p.way = 'pgcrypto decrypt des-ecb';
SQL
