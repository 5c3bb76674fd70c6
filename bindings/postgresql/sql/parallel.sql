-- A parallel plan runs the functions in worker processes, and its results are those of a serial plan.
CREATE TABLE many_rows AS
    SELECT i AS id, convert_to('row ' || i || repeat('.', i % 23), 'UTF8') AS plain
      FROM generate_series(1, 100000) AS i;
ALTER TABLE many_rows ADD COLUMN cipher bytea;
UPDATE many_rows SET cipher = vantrel_encrypt(plain);
ANALYZE many_rows;

-- What the serial plan gives: the sums of a hash of every result.
SET max_parallel_workers_per_gather = 0;
CREATE TEMP TABLE serial_result AS
    SELECT sum(hashtext(encode(vantrel_encrypt(plain), 'hex'))) AS encrypted,
           sum(hashtext(encode(vantrel_decrypt(cipher, 'mole52KWD'), 'hex'))) AS decrypted,
           count(*) FILTER (WHERE vantrel_decrypt(cipher, 'mole52KWD') <> plain) AS wrong
      FROM many_rows;

SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;
SET parallel_leader_participation = off;

-- The functions stand below the Gather, in the plan that the workers run.
EXPLAIN (COSTS OFF, VERBOSE)
SELECT count(*) FILTER (WHERE vantrel_decrypt(cipher, 'mole52KWD') <> plain) FROM many_rows;

-- With the leader out of the scan, only workers call the functions; at least one must have started.
CREATE FUNCTION workers_launched(query text) RETURNS int LANGUAGE plpgsql AS $$
DECLARE
    plan jsonb;
BEGIN
    EXECUTE 'EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF, FORMAT JSON) ' || query INTO plan;
    RETURN jsonb_path_query_first(plan, 'strict $.**."Workers Launched"')::int;
END
$$;
SELECT workers_launched($q$
    SELECT sum(hashtext(encode(vantrel_encrypt(plain), 'hex'))),
           sum(hashtext(encode(vantrel_decrypt(cipher, 'mole52KWD'), 'hex'))) FROM many_rows
$q$) > 0 AS workers_ran_the_functions;

SELECT p.encrypted = s.encrypted AS encrypted_as_serial, p.decrypted = s.decrypted AS decrypted_as_serial,
       p.wrong AS wrong_in_parallel, s.wrong AS wrong_in_serial
  FROM (SELECT sum(hashtext(encode(vantrel_encrypt(plain), 'hex'))) AS encrypted,
               sum(hashtext(encode(vantrel_decrypt(cipher, 'mole52KWD'), 'hex'))) AS decrypted,
               count(*) FILTER (WHERE vantrel_decrypt(cipher, 'mole52KWD') <> plain) AS wrong
          FROM many_rows) AS p, serial_result AS s;

-- The text forms in workers too.
EXPLAIN (COSTS OFF)
SELECT count(*) FROM many_rows
 WHERE vantrel_decrypt(vantrel_encrypt(convert_from(plain, 'UTF8')), 'mole52KWD') <> convert_from(plain, 'UTF8');
SELECT count(*) AS wrong_text_round_trips FROM many_rows
 WHERE vantrel_decrypt(vantrel_encrypt(convert_from(plain, 'UTF8')), 'mole52KWD') <> convert_from(plain, 'UTF8');

RESET ALL;
