package org.vantrel;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.MalformedInputException;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.Objects;

/** Strings to the bytes that the library's C-string functions take, and back, refusing what would change on the way. */
final class Utf8Strings {
    private Utf8Strings() {
    }

    /**
     * The UTF-8 bytes of {@code text}, followed by the terminating zero byte of a C string.
     *
     * @throws NullPointerException text is null
     * @throws IllegalArgumentException text holds U+0000, where the library would cut it, or a lone
     *     surrogate, which has no UTF-8 form (String.getBytes would write "?" for it); the message
     *     names {@code name} and the offset
     */
    static byte[] terminatedUtf8(String text, String name) {
        return terminated(utf8(text, name));
    }

    /** The UTF-8 bytes of {@code text}, checked as {@link #terminatedUtf8} does, without a terminator. */
    static byte[] utf8(String text, String name) {
        Objects.requireNonNull(text, () -> name + " is null");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c == '\0') {
                throw new IllegalArgumentException(name + " holds a zero character at offset " + i
                        + "; the library would cut it there");
            }
            if (Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1))) {
                ++i;
            } else if (Character.isSurrogate(c)) {
                throw new IllegalArgumentException(name + " holds a lone surrogate at offset " + i
                        + ", which has no UTF-8 form");
            }
        }
        return text.getBytes(StandardCharsets.UTF_8);
    }

    /** A copy of {@code bytes} followed by a zero byte. */
    static byte[] terminated(byte[] bytes) {
        return Arrays.copyOf(bytes, bytes.length + 1);
    }

    /**
     * {@code bytes} read as UTF-8, refusing any that are not.
     *
     * @throws IllegalArgumentException the bytes are not UTF-8: the message gives the offset, the cause
     *     is a MalformedInputException
     */
    static String strictUtf8(byte[] bytes, String what) {
        CharsetDecoder decoder = StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT);
        ByteBuffer in = ByteBuffer.wrap(bytes);
        // UTF-8 never needs more UTF-16 units than it has bytes.
        CharBuffer out = CharBuffer.allocate(bytes.length);
        CoderResult result = decoder.decode(in, out, true);
        if (!result.isError()) {
            result = decoder.flush(out);
        }
        if (result.isError()) {
            IllegalArgumentException refused = new IllegalArgumentException(what + " are no UTF-8 at offset "
                    + in.position());
            refused.initCause(new MalformedInputException(result.length()));
            throw refused;
        }
        return out.flip().toString();
    }
}
