-- Damaged and unusual cipher texts decipher as the library's Decrypt has them: never an error, an
-- empty result when the characters do not make whole blocks.
CREATE TABLE damaged (name text, cipher bytea);
INSERT INTO damaged VALUES
    ('whole', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0ebb0'),
    ('plain +, / and = in place of the symbols', convert_to('pPp/Mv+n+nIj/O6G3tLu/A==', 'UTF8')),
    ('one padding symbol missing', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0'),
    ('both padding symbols missing', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41'),
    ('a character missing', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebaeebb0ebb0'),
    ('cut in the middle of a symbol', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41eb'),
    ('half a cipher text', '\x705070ebae4d76ebad6eebad6e496a'),
    ('a pair that is no symbol inside', '\x705070ebaea1a14d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0ebb0'),
    ('a line end inside', '\x705070ebae4d76ebad6e0aebad6e496aebae4f364733744c75ebae41ebb0ebb0'),
    ('junk after the padding', '\x705070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0ebb02121'),
    ('a character changed', '\x715070ebae4d76ebad6eebad6e496aebae4f364733744c75ebae41ebb0ebb0'),
    ('not armour at all', convert_to('not a cipher text!', 'UTF8')),
    ('empty', '');
SELECT name, vantrel_decrypt(cipher, 'mole52KWD') AS deciphered FROM damaged ORDER BY name;
-- An empty key deciphers nothing.
SELECT vantrel_decrypt(cipher, '') AS under_empty_key FROM damaged WHERE name = 'whole';
