package org.vantrel;

import static java.nio.charset.StandardCharsets.US_ASCII;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;
import static org.vantrel.Samples.KEY;
import static org.vantrel.Samples.KEY_BYTES;
import static org.vantrel.Samples.padded;
import static org.vantrel.Samples.randomBytes;

import com.sun.jna.Memory;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.Test;

/** Finding the library, the results it returns or fails to return, and calls from many threads. */
class NativeLibraryTest {
    private static final String MISSING = "/nonexistent/libVantrelCodec.so";

    private static String libraryPath() {
        String path = System.getProperty(LibraryLocator.PROPERTY);
        assertNotNull(path, "the runner names the library with -D" + LibraryLocator.PROPERTY);
        return path;
    }

    @Test
    void theSystemPropertyComesFirstAndOnlyIt() {
        String message = assertThrows(UnsatisfiedLinkError.class, () -> LibraryLocator.open(MISSING, libraryPath()))
                .getMessage();
        assertTrue(message.contains(LibraryLocator.PROPERTY + "=" + MISSING), message);
    }

    @Test
    void theEnvironmentVariableServesWhenThePropertyIsUnset() throws IOException {
        Path opened = LibraryLocator.open("", libraryPath()).getFile().toPath();
        assertEquals(Path.of(libraryPath()).toRealPath(), opened.toRealPath());
        String message = assertThrows(UnsatisfiedLinkError.class, () -> LibraryLocator.open(null, MISSING))
                .getMessage();
        assertTrue(message.contains(LibraryLocator.VARIABLE + "=" + MISSING), message);
    }

    @Test
    void aNullResultOrOneTooLongForAnArrayIsOutOfMemory() {
        String message = assertThrows(OutOfMemoryError.class, () -> NativeResults.take(null, 0, "VantrelEncryptBytes"))
                .getMessage();
        assertTrue(message.contains("VantrelEncryptBytes returned NULL"), message);
        message = assertThrows(OutOfMemoryError.class, () -> NativeResults.takeTerminated(null, "Decrypt"))
                .getMessage();
        assertTrue(message.contains("Decrypt returned NULL"), message);
        try (Memory memory = new Memory(1)) {
            assertThrows(OutOfMemoryError.class, () -> NativeResults.copy(memory, 0, 1L << 31, "VantrelDecryptBytes"));
        }
    }

    // Each result left unreleased would keep several MB of native memory, far more over the rounds than
    // the Java copies left to the collector.
    @Test
    void resultsGoBackToTheLibrary() throws IOException {
        Path statm = Path.of("/proc/self/statm");
        assumeTrue(Files.exists(statm), "needs /proc");
        byte[] text = new byte[4 << 20];
        for (int i = 0; i < text.length; ++i) {
            text[i] = (byte) ('a' + i % 26);
        }
        String textString = new String(text, US_ASCII);
        byte[] cipher = VantrelCodec.encrypt(text);
        long before = 0;
        for (int round = 0; round < 34; ++round) {
            if (round == 4) {
                // After the first rounds have grown the Java heap to what the rest need.
                System.gc();
                before = residentBytes(statm);
            }
            VantrelCodec.encrypt(text);
            VantrelCodec.decrypt(cipher, KEY_BYTES);
            VantrelCodec.encryptToString(textString);
            VantrelCodec.decryptMany(List.of(cipher), KEY_BYTES);
            System.gc();
        }
        long grownMiB = (residentBytes(statm) - before) >> 20;
        assertTrue(grownMiB < 100, "the resident size grew by " + grownMiB + " MiB over 30 rounds");
    }

    private static long residentBytes(Path statm) throws IOException {
        return Long.parseLong(Files.readString(statm).trim().split(" ")[1]) * 4096;
    }

    // Eight threads, each with texts of its own, against results made on one thread.
    @Test
    void threadsAtOnce() throws Exception {
        Random random = new Random(8);
        List<byte[]> texts = new ArrayList<>();
        for (int i = 0; i < 32; ++i) {
            texts.add(randomBytes(random, 1 + random.nextInt(3000)));
        }
        List<byte[]> ciphers = VantrelCodec.encryptMany(texts);
        ExecutorService pool = Executors.newFixedThreadPool(8);
        try {
            List<Future<?>> work = new ArrayList<>();
            for (int t = 0; t < 8; ++t) {
                int first = t * 4;
                work.add(pool.submit(() -> {
                    for (int round = 0; round < 100; ++round) {
                        int i = first + round % 4;
                        assertArrayEquals(ciphers.get(i), VantrelCodec.encrypt(texts.get(i)));
                        assertArrayEquals(padded(texts.get(i)), VantrelCodec.decrypt(ciphers.get(i), KEY_BYTES));
                        assertEquals("some text", VantrelCodec.decrypt(VantrelCodec.encryptToString("some text"), KEY));
                    }
                    return null;
                }));
            }
            for (Future<?> done : work) {
                done.get();
            }
        } finally {
            pool.shutdown();
        }
    }
}
