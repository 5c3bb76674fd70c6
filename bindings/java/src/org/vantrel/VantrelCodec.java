package org.vantrel;

import com.sun.jna.Pointer;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Objects;

/**
 * VantrelCodec for Java: texts to armoured cipher text and back, through the native library and JNA.
 *
 * <p>Cipher texts as bytes are as the library stores them: ASCII, with "+", "/" and "=" written as the
 * two-byte symbols 0xEB 0xAD, 0xEB 0xAE and 0xEB 0xB0. As strings they are in the library's UTF-8
 * form: the symbols are the characters U+6C15, U+6C18 and U+6C1A.
 *
 * <p>The library is loaded on first use, once per process, from the file named by the system property
 * {@code vantrel.codec.library}, else by the environment variable {@code VANTREL_CODEC_LIBRARY}, else by
 * its name through {@code jna.library.path} and the system's library folders. Every method may throw
 * UnsatisfiedLinkError when it cannot be loaded. Every method may be called from any number of threads
 * at once; every result of the library goes back to it with FreeResult.
 *
 * <p>This is a compatibility codec, not modern encryption: every text is enciphered under one key built
 * into the library, in ECB mode, with a 56-bit DES structure and no integrity check.
 */
public final class VantrelCodec {
    private VantrelCodec() {
    }

    /**
     * Enciphers {@code text}, every byte of it, zero bytes too, under the library's built-in key.
     *
     * @return the armoured cipher text as stored; empty for an empty text
     * @throws NullPointerException text is null
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static byte[] encrypt(byte[] text) {
        Objects.requireNonNull(text, "text is null");
        NativeCodec.load();
        long[] length = new long[1];
        return NativeResults.take(NativeCodec.VantrelEncryptBytes(text, text.length, length), length[0],
                "VantrelEncryptBytes");
    }

    /**
     * Deciphers the armoured {@code cipher} under {@code key}, zero bytes in either being ordinary bytes.
     * Only a key whose first eight bytes match "mole52KW" in their seven low bits gives the text back; a
     * wrong key is not detected and gives other bytes.
     *
     * @return every deciphered byte, with the zero bytes that filled up the last block: a text of 9 bytes
     *     comes back as 16. Empty when the cipher text does not decipher (empty, or not whole blocks) or
     *     the key is empty. {@link #decrypt(String, String)} and {@link #decryptMany} cut at the first
     *     zero byte instead.
     * @throws NullPointerException cipher or key is null
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static byte[] decrypt(byte[] cipher, byte[] key) {
        Objects.requireNonNull(cipher, "cipher is null");
        Objects.requireNonNull(key, "key is null");
        NativeCodec.load();
        long[] length = new long[1];
        return NativeResults.take(NativeCodec.VantrelDecryptBytes(cipher, cipher.length, key, key.length, length),
                length[0], "VantrelDecryptBytes");
    }

    /**
     * Enciphers the UTF-8 bytes of {@code text} and returns the cipher text in its UTF-8 form, the symbols
     * as U+6C15, U+6C18 and U+6C1A.
     *
     * @throws NullPointerException text is null
     * @throws IllegalArgumentException text holds U+0000, where the library's Encrypt would cut it, or a
     *     lone surrogate, which has no UTF-8 form; the message gives the offset
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static String encryptToString(String text) {
        byte[] plain = Utf8Strings.terminatedUtf8(text, "text");
        NativeCodec.load();
        byte[] stored = NativeResults.takeTerminated(NativeCodec.Encrypt(plain, null), "Encrypt");
        return new String(storedToUtf8(stored), StandardCharsets.UTF_8);
    }

    /**
     * Deciphers a cipher text in its UTF-8 form under the UTF-8 bytes of {@code key}, and reads the text as
     * UTF-8. The cipher text is read by the library's rule for that form: plain "+", "/" and "=" count as
     * the symbols do, and every other character outside ASCII stands for nothing, as it does for a host
     * that stores the text in code page 936.
     *
     * @return the text up to its first zero character (which drops the padding); "" where the cipher text
     *     does not decipher (empty, or not whole blocks) or the key is empty
     * @throws NullPointerException cipher or key is null
     * @throws IllegalArgumentException a U+0000 in either argument, where the library's Decrypt would cut
     *     it, or a lone surrogate (both named with their offset); or deciphered bytes that are no UTF-8 (a
     *     wrong key, or a text stored in another encoding, which {@link #decrypt(byte[], byte[])} returns
     *     as they are), with a MalformedInputException as the cause
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static String decrypt(String cipher, String key) {
        byte[] form = Utf8Strings.utf8(cipher, "cipher");
        byte[] keyBytes = Utf8Strings.terminatedUtf8(key, "key");
        NativeCodec.load();
        byte[] stored = Utf8Strings.terminated(utf8ToStored(form));
        byte[] plain = NativeResults.takeTerminated(NativeCodec.Decrypt(stored, keyBytes), "Decrypt");
        return Utf8Strings.strictUtf8(plain, "the deciphered bytes");
    }

    /**
     * {@link #encrypt(byte[])} of every item of {@code texts}, in one call of the library that puts the
     * blocks of all of them through the cipher together (which makes a list of short texts fast).
     *
     * @return the cipher texts, as an unmodifiable list in the same order
     * @throws NullPointerException the list or an item is null (the message gives its index)
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static List<byte[]> encryptMany(List<byte[]> texts) {
        return Columns.run(texts, "texts", "VantrelEncryptMany", NativeCodec::VantrelEncryptMany);
    }

    /**
     * Deciphers every item of {@code ciphers} under {@code key} in one call of the library, each as the
     * stored texts of a column want it: up to its first zero byte, as {@link #decrypt(String, String)}
     * cuts, where {@link #decrypt(byte[], byte[])} keeps the padding.
     *
     * @return the texts, as an unmodifiable list in the same order
     * @throws NullPointerException the list, an item (the message gives its index) or the key is null
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static List<byte[]> decryptMany(List<byte[]> ciphers, byte[] key) {
        Objects.requireNonNull(key, "key is null");
        return Columns.run(ciphers, "ciphers", "VantrelDecryptMany",
                (data, offsets, count, resultData, resultOffsets) -> NativeCodec.VantrelDecryptMany(
                        data, offsets, count, key, key.length, resultData, resultOffsets));
    }

    /**
     * A stream that enciphers what is written to it, in pieces split anywhere, and writes the cipher text
     * to {@code target} as it becomes final; together the pieces give {@link #encrypt(byte[])} of all
     * that was written. Closing it writes the rest and closes {@code target}. Streams are independent of
     * each other; one stream is for one thread at a time.
     *
     * @throws NullPointerException target is null
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static OutputStream encryptingStream(OutputStream target) {
        Objects.requireNonNull(target, "target is null");
        NativeCodec.load();
        return open(target, NativeCodec.VantrelEncryptStream(), "VantrelEncryptStream");
    }

    /**
     * A stream that deciphers the armoured cipher text written to it under {@code key}, and writes to
     * {@code target} what {@link #decrypt(byte[], byte[])} gives for all that was written, padding kept.
     * Closing it closes {@code target} and throws an IOException when the cipher text written does not
     * make whole blocks: its one-shot result would be empty, so what was written is to be discarded.
     *
     * @throws NullPointerException target or key is null
     * @throws OutOfMemoryError the library ran out of memory
     */
    public static OutputStream decryptingStream(OutputStream target, byte[] key) {
        Objects.requireNonNull(target, "target is null");
        Objects.requireNonNull(key, "key is null");
        NativeCodec.load();
        return open(target, NativeCodec.VantrelDecryptStream(key, key.length), "VantrelDecryptStream");
    }

    /**
     * A cipher text's stored bytes for its UTF-8 form, by the library's rule: the three symbols become
     * their stored pairs, every other character outside ASCII a pair that stands for nothing, and bytes
     * that are no UTF-8 stay as they are.
     */
    static byte[] utf8ToStored(byte[] form) {
        NativeCodec.load();
        long[] length = new long[1];
        return NativeResults.take(NativeCodec.VantrelUtf8ToStored(form, form.length, length), length[0],
                "VantrelUtf8ToStored");
    }

    /** The UTF-8 form of a cipher text's stored bytes: a pair that is no symbol becomes U+FFFD. */
    static byte[] storedToUtf8(byte[] stored) {
        NativeCodec.load();
        long[] length = new long[1];
        return NativeResults.take(NativeCodec.VantrelStoredToUtf8(stored, stored.length, length), length[0],
                "VantrelStoredToUtf8");
    }

    private static OutputStream open(OutputStream target, Pointer stream, String function) {
        if (stream == null) {
            throw NativeResults.nullResult(function);
        }
        return new ConvertingOutputStream(target, stream);
    }
}
