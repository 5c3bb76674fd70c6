package org.vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.vantrel.Samples.KEY_BYTES;
import static org.vantrel.Samples.cutAtZero;
import static org.vantrel.Samples.hex;
import static org.vantrel.Samples.randomBytes;
import static org.vantrel.Samples.utf8;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** encryptMany and decryptMany: each item as the single call on it gives it. */
class ColumnsTest {
    // Empty texts, zero bytes, every length up to a few blocks, and one text of many blocks.
    private static List<byte[]> texts() {
        Random random = new Random(72);
        List<byte[]> texts = new ArrayList<>();
        for (int i = 0; i < 200; ++i) {
            texts.add(randomBytes(random, random.nextInt(40)));
        }
        texts.add(new byte[0]);
        texts.add(randomBytes(random, 100_000));
        texts.add(new byte[0]);
        return texts;
    }

    @Test
    void encryptManyGivesEachTextsCipherText() {
        List<byte[]> texts = texts();
        List<byte[]> ciphers = VantrelCodec.encryptMany(texts);
        assertEquals(texts.size(), ciphers.size());
        for (int i = 0; i < texts.size(); ++i) {
            assertEquals(hex(VantrelCodec.encrypt(texts.get(i))), hex(ciphers.get(i)), "item " + i);
        }
    }

    // decrypt(byte[], byte[]) keeps the padding; a column's item is cut at its first zero byte.
    @ParameterizedTest
    @ValueSource(strings = {"mole52KWD", "wrong key", "mo\0e52KW", ""})
    void decryptManyGivesEachTextUpToItsFirstZeroByte(String key) {
        List<byte[]> ciphers = new ArrayList<>(VantrelCodec.encryptMany(texts()));
        ciphers.add(utf8("QUJD"));
        ciphers.add(utf8("not a cipher text at all"));
        byte[] keyBytes = utf8(key);
        List<byte[]> plains = VantrelCodec.decryptMany(ciphers, keyBytes);
        assertEquals(ciphers.size(), plains.size());
        for (int i = 0; i < ciphers.size(); ++i) {
            assertEquals(hex(cutAtZero(VantrelCodec.decrypt(ciphers.get(i), keyBytes))), hex(plains.get(i)),
                    "item " + i);
        }
    }

    @Test
    void columnsOfNothingAndOfEmptyTexts() {
        assertEquals(List.of(), VantrelCodec.encryptMany(List.of()));
        assertEquals(List.of(), VantrelCodec.decryptMany(List.of(), KEY_BYTES));
        List<byte[]> empties = List.of(new byte[0], new byte[0], new byte[0]);
        assertTrue(VantrelCodec.encryptMany(empties).stream().allMatch(c -> c.length == 0));
        assertTrue(VantrelCodec.decryptMany(empties, KEY_BYTES).stream().allMatch(p -> p.length == 0));
    }

    @Test
    void nullsAreRefusedNamingTheItem() {
        List<byte[]> withNull = Arrays.asList(utf8("one"), utf8("two"), null);
        assertTrue(assertThrows(NullPointerException.class, () -> VantrelCodec.encryptMany(withNull))
                .getMessage().contains("item 2"));
        assertTrue(assertThrows(NullPointerException.class, () -> VantrelCodec.decryptMany(withNull, KEY_BYTES))
                .getMessage().contains("item 2"));
        assertThrows(NullPointerException.class, () -> VantrelCodec.encryptMany(null));
        assertThrows(NullPointerException.class, () -> VantrelCodec.decryptMany(List.of(), null));
    }
}
