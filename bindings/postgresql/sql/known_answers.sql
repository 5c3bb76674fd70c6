-- Known answers of both forms, keys, NULLs, and how the functions are declared.
CREATE EXTENSION vantrel_codec;

-- The stored bytes, and the same cipher text in UTF-8 form.
SELECT encode(vantrel_encrypt('some text'::bytea), 'hex') AS stored;
SELECT vantrel_encrypt('some text') AS utf8_form;
SELECT vantrel_decrypt('\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0ebb0'::bytea, 'mole52KWD');
SELECT vantrel_decrypt('pPp氘Mv氕n氕nIj氘O6G3tLu氘A氚氚', 'mole52KWD');

-- Texts around the block size, zero bytes, and every byte value, through both directions.
CREATE TABLE plain_bytes (name text, plain bytea);
INSERT INTO plain_bytes VALUES
    ('empty', ''),
    ('one byte', 'a'),
    ('seven bytes', '1234567'),
    ('one block', '12345678'),
    ('one block and a byte', '123456789'),
    ('a zero byte inside', '\x41004243'),
    ('ends in a zero byte', '\x414200'),
    ('every byte value', (SELECT string_agg(set_byte('\x00'::bytea, 0, b), '') FROM generate_series(0, 255) b)),
    ('64 KiB', convert_to(repeat('0123456789abcdef', 4096), 'UTF8'));
SELECT name, length(plain) AS plain_bytes, length(vantrel_encrypt(plain)) AS cipher_bytes,
       md5(vantrel_encrypt(plain)) AS cipher_md5
  FROM plain_bytes ORDER BY length(plain), name;
-- Deciphering gives the text up to its first zero byte: the padding goes, and so does a text's tail
-- after a zero byte of its own.
SELECT name, vantrel_decrypt(vantrel_encrypt(plain), 'mole52KWD') = substring(plain FROM 1 FOR coalesce(
           nullif(position('\x00'::bytea IN plain), 0) - 1, length(plain))) AS up_to_the_first_zero
  FROM plain_bytes ORDER BY name;
SELECT encode(vantrel_decrypt(vantrel_encrypt('\x41004243'::bytea), 'mole52KWD'), 'hex') AS cut_at_zero;

-- Only the first eight bytes of the key count, and of them only the seven low bits; a wrong key is not
-- detected, it gives other bytes.
SELECT key, encode(vantrel_decrypt(vantrel_encrypt('some text'::bytea), key), 'escape') AS deciphered
  FROM (VALUES ('mole52KWD'), ('mole52KW'), ('mole52KWanything'), ('mole52KV'), ('')) AS keys (key);
SELECT encode(vantrel_decrypt(vantrel_encrypt('some text'::bytea), 'mole52K'), 'hex') AS seven_byte_key;

-- A NULL argument gives NULL.
SELECT vantrel_encrypt(NULL::bytea) IS NULL AS bytea_plain,
       vantrel_encrypt(NULL::text) IS NULL AS text_plain,
       vantrel_decrypt(NULL::bytea, 'mole52KWD') IS NULL AS bytea_cipher,
       vantrel_decrypt('\x4952'::bytea, NULL) IS NULL AS bytea_key,
       vantrel_decrypt(NULL::text, 'mole52KWD') IS NULL AS text_cipher,
       vantrel_decrypt('IR氕xsIPoB氘4氚', NULL) IS NULL AS text_key;

-- A string literal picks the text forms; bytea values the bytea forms.
SELECT pg_typeof(vantrel_encrypt('a')) AS literal, pg_typeof(vantrel_encrypt('a'::bytea)) AS bytea,
       pg_typeof(vantrel_decrypt('IR氕xsIPoB氘4氚', 'mole52KWD')) AS decrypt_literal;

-- Immutable, strict and parallel safe, so that indexes, constant folding and parallel plans may use them.
SELECT p.oid::regprocedure AS function, provolatile, proisstrict, proparallel
  FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.classid = 'pg_proc'::regclass
  JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'vantrel_codec'
  ORDER BY p.oid::regprocedure::text;
