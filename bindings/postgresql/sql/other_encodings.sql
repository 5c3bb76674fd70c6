-- In a database in another encoding than UTF8 the text forms refuse with a clear error; the bytea
-- forms work in any.
\set regression_database :DBNAME
SET client_min_messages = warning;
DROP DATABASE IF EXISTS vantrel_latin1;
DROP DATABASE IF EXISTS vantrel_sql_ascii;
RESET client_min_messages;
CREATE DATABASE vantrel_latin1 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
CREATE DATABASE vantrel_sql_ascii ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;

\c vantrel_latin1
CREATE EXTENSION vantrel_codec;
SELECT vantrel_encrypt('some text');
SELECT vantrel_decrypt('IR+xsIPoB/4=', 'mole52KWD');
SELECT encode(vantrel_encrypt('some text'::bytea), 'hex') AS stored,
       vantrel_decrypt(vantrel_encrypt('some text'::bytea), 'mole52KWD') AS deciphered;

\c vantrel_sql_ascii
CREATE EXTENSION vantrel_codec;
SELECT vantrel_encrypt('some text');
SELECT vantrel_decrypt(vantrel_encrypt('a'::bytea), 'mole52KWD') AS deciphered;

\c :regression_database
DROP DATABASE vantrel_latin1;
DROP DATABASE vantrel_sql_ascii;
