package org.vantrel;

import static java.nio.charset.StandardCharsets.US_ASCII;
import static java.nio.charset.StandardCharsets.UTF_8;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.vantrel.Samples.KEY;
import static org.vantrel.Samples.KEY_BYTES;
import static org.vantrel.Samples.hex;
import static org.vantrel.Samples.padded;
import static org.vantrel.Samples.stored;
import static org.vantrel.Samples.utf8;
import static org.vantrel.Samples.utf8Form;

import java.nio.charset.MalformedInputException;
import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Cipher texts of known texts, as hosts hold them, through every form of the binding. */
class KnownAnswersTest {
    /** tests/interface/KnownAnswers.h: the texts as bytes, the cipher texts written as plain Base64. */
    static Stream<Arguments> answers() {
        return Stream.of(
                Arguments.of("one byte, seven bytes of padding; all three symbols", utf8("a"), "IR+xsIPoB/4="),
                Arguments.of("exactly one block: no padding block", utf8("12345678"), "OX3dwe8KJB4="),
                Arguments.of("a second block; ECB keeps the first", utf8("123456789"), "OX3dwe8KJB41Gyx13E3CoA=="),
                Arguments.of("several blocks", utf8("hello world, this is VantrelCodec"),
                        "JiIQ/ziRWLDwYebWmKJv7b+zK0ci+t7Wb2lRrUKjgKrkXxKZP9YslA=="),
                Arguments.of("high-bit bytes of another code page, not UTF-8",
                        hex("C4E3BAC32031323334353637383930616263646566"), "eQQOLtf4CEq9VH5Sz4AxjL3Ex7k0tOfz"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("answers")
    void byteForms(String why, byte[] text, String base64) {
        assertEquals(hex(stored(base64)), hex(VantrelCodec.encrypt(text)), why);
        assertEquals(hex(padded(text)), hex(VantrelCodec.decrypt(stored(base64), KEY_BYTES)), why);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("answers")
    void stringForms(String why, byte[] text, String base64) {
        String plain = new String(text, UTF_8);
        if (!Arrays.equals(utf8(plain), text)) {
            // The text is no UTF-8: the string form says so rather than guess.
            IllegalArgumentException refused = assertThrows(IllegalArgumentException.class,
                    () -> VantrelCodec.decrypt(utf8Form(base64), KEY), why);
            assertInstanceOf(MalformedInputException.class, refused.getCause(), why);
            return;
        }
        assertEquals(utf8Form(base64), VantrelCodec.encryptToString(plain), why);
        assertEquals(plain, VantrelCodec.decrypt(utf8Form(base64), KEY), why);
    }

    @Test
    void someTextAsStoredAndInItsUtf8Form() {
        String storedHex = "705070EBAE4D76EBAD6EEBAD6E496AEBAE4F364733744C75EBAE41EBB0EBB0";
        assertEquals(storedHex, hex(VantrelCodec.encrypt(utf8("some text"))));
        assertEquals("pPp氘Mv氕n氕nIj氘O6G3tLu氘A氚氚", VantrelCodec.encryptToString("some text"));
        assertEquals("some text", VantrelCodec.decrypt("pPp氘Mv氕n氕nIj氘O6G3tLu氘A氚氚", KEY));
        assertEquals("some text\0\0\0\0\0\0\0", new String(VantrelCodec.decrypt(hex(storedHex), KEY_BYTES),
                US_ASCII));
    }
}
