-- The functions of the extension vantrel_codec (vantrel_codec.c). Each gives the same result for the
-- same arguments and keeps no state, so all are immutable and parallel safe; a NULL argument gives NULL.
\echo Use "CREATE EXTENSION vantrel_codec" to load this file. \quit

CREATE FUNCTION vantrel_encrypt(plain bytea) RETURNS bytea
    AS 'MODULE_PATHNAME', 'vantrel_encrypt_bytea'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION vantrel_encrypt(bytea) IS
    'the armoured cipher text of the bytes, as stored (its symbols as the byte pairs EBAD, EBAE, EBB0)';

CREATE FUNCTION vantrel_decrypt(cipher bytea, key text) RETURNS bytea
    AS 'MODULE_PATHNAME', 'vantrel_decrypt_bytea'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION vantrel_decrypt(bytea, text) IS
    'the deciphered bytes of a stored cipher text, up to the first zero byte; empty when it does not decipher';

CREATE FUNCTION vantrel_encrypt(plain text) RETURNS text
    AS 'MODULE_PATHNAME', 'vantrel_encrypt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION vantrel_encrypt(text) IS
    'the cipher text of the text''s UTF-8 bytes, its symbols as U+6C15, U+6C18 and U+6C1A (UTF8 databases)';

CREATE FUNCTION vantrel_decrypt(cipher text, key text) RETURNS text
    AS 'MODULE_PATHNAME', 'vantrel_decrypt_text'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION vantrel_decrypt(text, text) IS
    'the deciphered text of a cipher text in UTF-8 form, up to the first zero byte; an error unless it is UTF-8';
