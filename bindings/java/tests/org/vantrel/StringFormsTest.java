package org.vantrel;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.vantrel.Samples.KEY;
import static org.vantrel.Samples.utf8;
import static org.vantrel.Samples.utf8Form;
import static org.vantrel.Samples.utf8FormOf;

import java.nio.charset.MalformedInputException;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/** encryptToString and decrypt(String, String): UTF-8 texts, cipher texts in their UTF-8 form. */
class StringFormsTest {
    @Test
    void textsOutsideAsciiGoThereAndBack() {
        String text = "café 你好 \uD83D\uDE00";
        String cipher = VantrelCodec.encryptToString(text);
        assertEquals(text, VantrelCodec.decrypt(cipher, KEY));
        assertEquals(utf8FormOf(VantrelCodec.encrypt(utf8(text))), cipher,
                "the string form is the byte form of the UTF-8 text, with the symbols as characters");
    }

    @Test
    void plainBase64CharactersReadAsTheSymbolsDo() {
        assertEquals("a", VantrelCodec.decrypt("IR+xsIPoB/4=", KEY));
        assertEquals("a", VantrelCodec.decrypt("IR\u6C15xsIPoB/4\u6C1A", "mole52KWDanything after the eighth byte"));
    }

    // As in a host that stores cipher texts in code page 936, where such a character is a pair of bytes
    // that deciphering skips; U+FFFD is how the UTF-8 form shows a stored pair that is no symbol.
    @ParameterizedTest
    @ValueSource(strings = {"你", "€", "\uD83D\uDE00", "\uFFFD"})
    void charactersThatAreNoSymbolStandForNothing(String character) {
        String cipher = VantrelCodec.encryptToString("some text");
        for (int at : new int[] {0, 5, cipher.length()}) {
            String marred = cipher.substring(0, at) + character + cipher.substring(at);
            assertEquals("some text", VantrelCodec.decrypt(marred, KEY), character + " at " + at);
        }
    }

    static Stream<Arguments> refusedArguments() {
        return Stream.of(
                Arguments.of("U+0000 in a text", call(() -> VantrelCodec.encryptToString("ab\0")), "text", "offset 2"),
                Arguments.of("U+0000 in a cipher text", call(() -> VantrelCodec.decrypt("IR+x\0", KEY)), "cipher",
                        "offset 4"),
                Arguments.of("U+0000 in a key", call(() -> VantrelCodec.decrypt("IR+xsIPoB/4=", "mole\0")), "key",
                        "offset 4"),
                Arguments.of("a lone high surrogate in a text", call(() -> VantrelCodec.encryptToString("a\uD800b")),
                        "text", "offset 1"),
                Arguments.of("a lone low surrogate in a cipher text", call(() -> VantrelCodec.decrypt("IR\uDC00", KEY)),
                        "cipher", "offset 2"),
                Arguments.of("a high surrogate at a key's end", call(() -> VantrelCodec.decrypt("IR", "k\uD800")),
                        "key", "offset 1"));
    }

    private static Executable call(Executable call) {
        return call;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedArguments")
    void argumentsThatWouldChangeOnTheWayAreRefused(String why, Executable call, String name, String offset) {
        String message = assertThrows(IllegalArgumentException.class, call, why).getMessage();
        assertTrue(message.startsWith(name + " ") && message.contains(offset), why + ": " + message);
    }

    @Test
    void decipheredBytesThatAreNoUtf8AreRefusedWithTheirOffset() {
        byte[] text = {'o', 'k', (byte) 0xC4, (byte) 0xE3, (byte) 0xBA};
        String cipher = utf8FormOf(VantrelCodec.encrypt(text));
        IllegalArgumentException refused = assertThrows(IllegalArgumentException.class,
                () -> VantrelCodec.decrypt(cipher, KEY));
        assertInstanceOf(MalformedInputException.class, refused.getCause());
        assertTrue(refused.getMessage().contains("offset 2"), refused.getMessage());
    }

    @Test
    void emptyInputsAndTextsThatDoNotDecipher() {
        assertEquals("", VantrelCodec.encryptToString(""));
        assertEquals("", VantrelCodec.decrypt("", KEY));
        assertEquals("", VantrelCodec.decrypt("QUJD", KEY), "three bytes are not a block");
        assertEquals("", VantrelCodec.decrypt(utf8Form("IR+xsIPoB/4="), ""), "an empty key deciphers nothing");
    }

    @Test
    void nullArgumentsAreRefused() {
        assertAll(
                () -> assertThrows(NullPointerException.class, () -> VantrelCodec.encryptToString(null)),
                () -> assertThrows(NullPointerException.class, () -> VantrelCodec.decrypt(null, KEY)),
                () -> assertThrows(NullPointerException.class, () -> VantrelCodec.decrypt("", (String) null)));
    }
}
