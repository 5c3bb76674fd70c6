package org.vantrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.vantrel.Samples.KEY_BYTES;
import static org.vantrel.Samples.randomBytes;
import static org.vantrel.Samples.utf8;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.Random;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** encryptingStream and decryptingStream: input split anywhere gives the one-shot result. */
class StreamsTest {
    /** A target that remembers being flushed and closed. */
    private static final class Target extends ByteArrayOutputStream {
        int flushes;
        boolean closed;

        @Override
        public void flush() {
            ++flushes;
        }

        @Override
        public void close() {
            closed = true;
        }
    }

    // Writes `bytes` in pieces of random sizes (empty ones and single bytes among them), then closes.
    private static void writeSplit(OutputStream stream, byte[] bytes, Random random) throws IOException {
        int at = 0;
        while (at < bytes.length) {
            switch (random.nextInt(4)) {
                case 0 -> stream.write(bytes, at, 0);
                case 1 -> stream.write(bytes[at++]);
                default -> {
                    int length = Math.min(bytes.length - at, random.nextInt(random.nextBoolean() ? 20 : 100_000));
                    stream.write(bytes, at, length);
                    at += length;
                }
            }
        }
        stream.close();
    }

    // Lengths around blocks and Base64 groups, and past the binding's piece of 64 KiB.
    @ParameterizedTest
    @ValueSource(ints = {0, 1, 7, 8, 9, 23, 24, 100, 65_536, 200_003})
    void randomSplitsGiveTheOneShotResults(int length) throws IOException {
        Random random = new Random(length);
        for (int trial = 0; trial < 5; ++trial) {
            byte[] text = randomBytes(random, length);
            byte[] cipher = VantrelCodec.encrypt(text);
            Target enciphered = new Target();
            writeSplit(VantrelCodec.encryptingStream(enciphered), text, random);
            assertArrayEquals(cipher, enciphered.toByteArray(), "enciphering, trial " + trial);
            assertTrue(enciphered.closed, "closing the stream closes its target");

            byte[] key = trial % 2 == 0 ? KEY_BYTES : utf8("mo\0e52KW");
            Target deciphered = new Target();
            writeSplit(VantrelCodec.decryptingStream(deciphered, key), cipher, random);
            assertArrayEquals(VantrelCodec.decrypt(cipher, key), deciphered.toByteArray(),
                    "deciphering, trial " + trial);
        }
    }

    @Test
    void aPartialBlockIsAnIOExceptionAndTheTargetIsClosed() throws IOException {
        Target target = new Target();
        OutputStream stream = VantrelCodec.decryptingStream(target, KEY_BYTES);
        byte[] nineBytes = utf8("QUJDREVGR0hJ");
        stream.write(nineBytes);
        assertThrows(IOException.class, stream::close);
        assertTrue(target.closed);
        assertEquals(0, VantrelCodec.decrypt(nineBytes, KEY_BYTES).length, "the one-shot result is empty");
        // Eight of those bytes make a block.
        stream = VantrelCodec.decryptingStream(new Target(), KEY_BYTES);
        stream.write(nineBytes, 0, 11);
        stream.close();
    }

    @Test
    void aClosedStreamRefusesWritesAndClosesOnce() throws IOException {
        Target target = new Target();
        OutputStream stream = VantrelCodec.encryptingStream(target);
        stream.write(utf8("some text"));
        stream.flush();
        assertEquals(1, target.flushes, "flush reaches the target");
        stream.close();
        stream.close();
        assertThrows(IOException.class, () -> stream.write('x'));
        assertThrows(IOException.class, stream::flush);
        assertArrayEquals(VantrelCodec.encrypt(utf8("some text")), target.toByteArray());
    }

    @Test
    void badArgumentsAreRefused() throws IOException {
        assertThrows(NullPointerException.class, () -> VantrelCodec.encryptingStream(null));
        assertThrows(NullPointerException.class, () -> VantrelCodec.decryptingStream(null, KEY_BYTES));
        assertThrows(NullPointerException.class, () -> VantrelCodec.decryptingStream(new Target(), null));
        try (OutputStream stream = VantrelCodec.encryptingStream(new Target())) {
            assertThrows(IndexOutOfBoundsException.class, () -> stream.write(new byte[4], 3, 2));
        }
    }
}
