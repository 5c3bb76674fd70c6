package org.vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.vantrel.Samples.hex;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The table of UTF-8 form cases that every host's tests share, tests/armour/utf8-form-cases.tsv, through
 * the conversions that the string forms use. The runner names the file in the system property
 * vantrel.test.utf8FormCases.
 */
class Utf8FormCasesTest {
    static Stream<Arguments> cases() throws IOException {
        String table = System.getProperty("vantrel.test.utf8FormCases");
        assertTrue(table != null, "the system property vantrel.test.utf8FormCases names no table");
        return Files.readAllLines(Path.of(table), StandardCharsets.UTF_8).stream()
                .filter(line -> !line.isEmpty() && !line.startsWith("#"))
                .map(line -> {
                    String[] columns = line.split("\t", -1);
                    assertEquals(4, columns.length, "a row of four columns: " + line);
                    assertTrue(columns[3].equals("yes") || columns[3].equals("no"), line);
                    return Arguments.of(columns[0], columns[1], columns[2], columns[3].equals("yes"));
                });
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void bothWays(String why, String utf8Hex, String storedHex, boolean sameBothWays) {
        byte[] stored = VantrelCodec.utf8ToStored(hex(utf8Hex));
        assertEquals(storedHex.toUpperCase(), hex(stored), why);
        String back = hex(VantrelCodec.storedToUtf8(stored));
        if (sameBothWays) {
            assertEquals(utf8Hex.toUpperCase(), back, why);
        } else {
            assertFalse(back.equals(utf8Hex.toUpperCase()), why + ": the table says the way back differs");
        }
    }
}
