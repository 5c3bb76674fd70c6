package org.vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.vantrel.Samples.KEY_BYTES;
import static org.vantrel.Samples.hex;
import static org.vantrel.Samples.padded;
import static org.vantrel.Samples.stored;
import static org.vantrel.Samples.utf8;

import org.junit.jupiter.api.Test;

/** encrypt(byte[]) and decrypt(byte[], byte[]): counted bytes, in which a zero byte is a byte like any other. */
class ByteFormsTest {
    private static final byte[] EMPTY = new byte[0];

    @Test
    void zeroBytesInATextAreEncipheredAndComeBack() {
        byte[] withZeros = {'a', 0, 'b', 0, 0, 'c'};
        byte[] cipher = VantrelCodec.encrypt(withZeros);
        assertEquals(hex(padded(withZeros)), hex(VantrelCodec.decrypt(cipher, KEY_BYTES)));
        // A C string would end at the zero: "abc\0def" would be "abc", whose cipher text differs.
        assertNotEquals(hex(VantrelCodec.encrypt(utf8("abc"))), hex(VantrelCodec.encrypt(utf8("abc\0def"))));
        // Zero bytes inside the last block are what its padding is made of: the same cipher text.
        assertEquals(hex(VantrelCodec.encrypt(utf8("abc"))), hex(VantrelCodec.encrypt(utf8("abc\0\0"))));
        // One zero byte is one block of zeros, not an empty text.
        assertEquals(hex(padded(new byte[1])), hex(VantrelCodec.decrypt(VantrelCodec.encrypt(new byte[1]), KEY_BYTES)));
    }

    @Test
    void keysAreCountedBytes() {
        byte[] cipher = VantrelCodec.encrypt(utf8("payload"));
        byte[] text = padded(utf8("payload"));
        // Only the seven low bits of the first eight bytes count, so a zero after them changes nothing...
        assertEquals(hex(text), hex(VantrelCodec.decrypt(cipher, utf8("mole52KW\0anything"))));
        assertEquals(hex(text), hex(VantrelCodec.decrypt(cipher, hex("EDEFECE5B5B2CBD7"))));
        // ...and a zero among them is a key byte, not the key's end.
        assertNotEquals(hex(VantrelCodec.decrypt(cipher, utf8("mo"))),
                hex(VantrelCodec.decrypt(cipher, utf8("mo\0e52KW"))));
        assertNotEquals(hex(text), hex(VantrelCodec.decrypt(cipher, utf8("mole52KV"))));
    }

    @Test
    void emptyAndUndecipherableInputsGiveNoBytes() {
        byte[] cipherOfA = stored("IR+xsIPoB/4=");
        assertEquals("", hex(VantrelCodec.encrypt(EMPTY)));
        assertEquals("", hex(VantrelCodec.decrypt(EMPTY, KEY_BYTES)));
        assertEquals("", hex(VantrelCodec.decrypt(cipherOfA, EMPTY)), "an empty key deciphers nothing");
        assertEquals("", hex(VantrelCodec.decrypt(utf8("QUJD"), KEY_BYTES)), "three bytes are not a block");
    }

    // Every length around the block and Base64 group sizes, and one of several memory pages.
    @Test
    void roundTripsOfManyLengths() {
        for (int length = 0; length < 300; ++length) {
            byte[] text = new byte[length];
            for (int i = 0; i < length; ++i) {
                text[i] = (byte) (i * 37 + length);
            }
            assertEquals(hex(padded(text)), hex(VantrelCodec.decrypt(VantrelCodec.encrypt(text), KEY_BYTES)),
                    length + " bytes");
        }
        byte[] big = new byte[3 << 20];
        for (int i = 0; i < big.length; ++i) {
            big[i] = (byte) (i % 251);
        }
        assertArrayEquals(padded(big), VantrelCodec.decrypt(VantrelCodec.encrypt(big), KEY_BYTES), "3 MiB");
    }

    @Test
    void nullArgumentsAreRefused() {
        assertThrows(NullPointerException.class, () -> VantrelCodec.encrypt(null));
        assertThrows(NullPointerException.class, () -> VantrelCodec.decrypt(null, KEY_BYTES));
        assertThrows(NullPointerException.class, () -> VantrelCodec.decrypt(EMPTY, (byte[]) null));
    }
}
