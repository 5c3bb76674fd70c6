-- The text forms against the bytea forms. PostgreSQL's own conversion from GBK (code page 936, where
-- the three symbols are the characters U+6C15, U+6C18 and U+6C1A) serves as the oracle of the UTF-8
-- form.
CREATE TABLE texts (name text, plain text);
INSERT INTO texts VALUES
    ('empty', ''),
    ('ASCII', 'some text'),
    ('Latin letters', 'Größe, élan, ñ'),
    ('CJK', '中文的文本'),
    ('an emoji', 'a 😀 b'),
    ('long', repeat('the same line again ', 500));
-- vantrel_encrypt(text) enciphers the text's UTF-8 bytes and writes the symbols as characters.
SELECT name, vantrel_encrypt(plain) = convert_from(vantrel_encrypt(convert_to(plain, 'UTF8')), 'GBK')
           AS same_as_bytea_form,
       vantrel_decrypt(vantrel_encrypt(plain), 'mole52KWD') = plain AS round_trip
  FROM texts ORDER BY name;
SELECT vantrel_encrypt('Größe') AS cipher, vantrel_decrypt(vantrel_encrypt('Größe'), 'mole52KWD') AS back;

-- vantrel_decrypt(text) reads every other character outside ASCII as two bytes that stand for nothing,
-- as a host in code page 936 does: wherever they stand, the text deciphers the same.
SELECT inserted, vantrel_decrypt(overlay('pPp氘Mv氕n氕nIj氘O6G3tLu氘A氚氚' PLACING inserted FROM 5 FOR 0),
                                 'mole52KWD') AS deciphered
  FROM (VALUES ('中'), ('€'), ('😀'), (U&'\FFFD'), ('中文€😀')) AS insertions (inserted);
-- Plain +, / and = stand for the symbols in this form too.
SELECT vantrel_decrypt('pPp/Mv+n+nIj/O6G3tLu/A==', 'mole52KWD') AS plain_symbols;
-- A cipher text in the text form that does not decipher gives an empty text, as in the bytea form.
SELECT vantrel_decrypt('pPp氘Mv氕n氕nIj', 'mole52KWD') = '' AS partial_is_empty;

-- Deciphered bytes that are not UTF-8 make an error, not a text that the database cannot hold. The
-- hint's way gives them as bytes, for convert_from in their own encoding: here a text stored in GBK.
SELECT vantrel_encrypt('\xd6d0cec4'::bytea) AS gbk_text_stored;
SELECT vantrel_decrypt(convert_from(vantrel_encrypt('\xd6d0cec4'::bytea), 'GBK'), 'mole52KWD');
SELECT convert_from(vantrel_decrypt(convert_to(convert_from(vantrel_encrypt('\xd6d0cec4'::bytea), 'GBK'), 'GBK'),
                                    'mole52KWD'), 'GBK') AS through_bytea;
-- Under a wrong key the bytes are seldom UTF-8; here they are not.
SELECT vantrel_decrypt(vantrel_encrypt('some text'), 'wrong key');
