package org.vantrel;

import static java.nio.charset.StandardCharsets.US_ASCII;
import static java.nio.charset.StandardCharsets.UTF_8;

import java.io.ByteArrayOutputStream;
import java.util.Arrays;
import java.util.HexFormat;
import java.util.List;
import java.util.Random;

/** Keys, cipher texts written as plain Base64, and texts that the tests share. */
final class Samples {
    static final String KEY = "mole52KWD";
    static final byte[] KEY_BYTES = KEY.getBytes(US_ASCII);
    private static final List<Integer> SYMBOL_TRAILS = List.of(0xAD, 0xAE, 0xB0);

    private Samples() {
    }

    /** Plain Base64 as the library stores it: "+", "/" and "=" as their two-byte symbols. */
    static byte[] stored(String base64) {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        for (char c : base64.toCharArray()) {
            int symbol = "+/=".indexOf(c);
            if (symbol < 0) {
                bytes.write(c);
            } else {
                bytes.write(0xEB);
                bytes.write(SYMBOL_TRAILS.get(symbol));
            }
        }
        return bytes.toByteArray();
    }

    /** Plain Base64 in the UTF-8 form, the symbols as characters. */
    static String utf8Form(String base64) {
        return base64.replace('+', '\u6C15').replace('/', '\u6C18').replace('=', '\u6C1A');
    }

    /** The UTF-8 form of a cipher text's stored bytes, converted without the library: ASCII and the symbols only. */
    static String utf8FormOf(byte[] stored) {
        StringBuilder form = new StringBuilder();
        for (int i = 0; i < stored.length; ++i) {
            int b = stored[i] & 0xFF;
            if (b < 0x80) {
                form.append((char) b);
                continue;
            }
            int symbol = b == 0xEB && i + 1 < stored.length ? SYMBOL_TRAILS.indexOf(stored[++i] & 0xFF) : -1;
            if (symbol < 0) {
                throw new IllegalArgumentException("no cipher text: byte " + b + " at offset " + i);
            }
            form.append("\u6C15\u6C18\u6C1A".charAt(symbol));
        }
        return form.toString();
    }

    static byte[] utf8(String text) {
        return text.getBytes(UTF_8);
    }

    static byte[] hex(String hex) {
        return HexFormat.of().parseHex(hex);
    }

    static String hex(byte[] bytes) {
        return HexFormat.of().withUpperCase().formatHex(bytes);
    }

    /** {@code text} followed by zero bytes up to a whole number of 8-byte blocks, as deciphering gives it. */
    static byte[] padded(byte[] text) {
        return Arrays.copyOf(text, (text.length + 7) / 8 * 8);
    }

    /** {@code bytes} up to their first zero byte, as the library's Decrypt shows a text. */
    static byte[] cutAtZero(byte[] bytes) {
        for (int i = 0; i < bytes.length; ++i) {
            if (bytes[i] == 0) {
                return Arrays.copyOf(bytes, i);
            }
        }
        return bytes;
    }

    /** {@code length} random bytes, about one in eight of them zero. */
    static byte[] randomBytes(Random random, int length) {
        byte[] bytes = new byte[length];
        random.nextBytes(bytes);
        for (int i = 0; i < length; ++i) {
            if (random.nextInt(8) == 0) {
                bytes[i] = 0;
            }
        }
        return bytes;
    }
}
