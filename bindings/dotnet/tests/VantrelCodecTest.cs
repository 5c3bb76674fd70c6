// The .NET binding over the real native library, as a C# host loads it. Exit status 0 when every check
// holds; each failure is printed.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Text;
using System.Threading;
using Vantrel;

internal static class VantrelCodecTest
{
    private const string Key = "mole52KWD";
    private static readonly byte[] KeyBytes = Encoding.ASCII.GetBytes(Key);
    private static int failures;

    // tests/interface/KnownAnswers.h, with the plain texts as bytes: cipher texts as hosts hold them,
    // written here as plain Base64.
    private static readonly object[][] KnownAnswers =
    {
        new object[] { "a", "IR+xsIPoB/4=", "one byte, seven bytes of padding; all three symbols" },
        new object[] { "12345678", "OX3dwe8KJB4=", "exactly one block: no padding block" },
        new object[] { "123456789", "OX3dwe8KJB41Gyx13E3CoA==", "a second block; ECB keeps the first" },
        new object[] { "hello world, this is VantrelCodec",
                       "JiIQ/ziRWLDwYebWmKJv7b+zK0ci+t7Wb2lRrUKjgKrkXxKZP9YslA==", "several blocks" },
        new object[] { new byte[] { 0xC4, 0xE3, 0xBA, 0xC3, 0x20, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38,
                                    0x39, 0x30, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66 },
                       "eQQOLtf4CEq9VH5Sz4AxjL3Ex7k0tOfz", "high-bit bytes of another code page, not UTF-8" },
    };

    // The table of UTF-8 form cases that the library's tests and every host's share, given as the
    // first argument.
    private static string utf8FormCases;

    private static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.WriteLine("usage: VantrelCodecTest.exe tests/armour/utf8-form-cases.tsv");
            return 2;
        }
        utf8FormCases = args[0];
        Run("known answers, byte forms", KnownAnswersAsBytes);
        Run("known answers, string forms", KnownAnswersAsStrings);
        Run("string forms with the symbols", StringForms);
        Run("other characters in a cipher string stand for nothing", ForeignCipherCharacters);
        Run("the shared UTF-8 form cases", SharedUtf8FormCases);
        Run("zero bytes are refused with their offset", ZeroBytes);
        Run("zero bytes through the byte functions", ZeroBytesThroughByteFunctions);
        Run("null arguments", NullArguments);
        Run("empty input and texts that do not decipher", EmptyInput);
        Run("results read across memory pages", ResultsAcrossPages);
        Run("threads at once", ThreadsAtOnce);
        Run("results go back to the library", ResultsAreReleased);
        Run("results of the byte functions and string conversions go back", ByteResultsAreReleased);
        Run("encrypting streams, any split", EncryptingStreamSplits);
        Run("decrypting streams, any split, damaged cipher texts", DecryptingStreamSplits);
        Run("a partial block throws at Dispose", PartialBlock);
        Run("leaveOpen, Flush and Dispose", StreamLifetime);
        Run("stream arguments", StreamArguments);
        Run("abandoned streams are released", AbandonedStreamsAreReleased);
        Run("columns, byte forms: the single calls item for item", ColumnsOfBytes);
        Run("columns, string forms: the single calls item for item", ColumnsOfStrings);
        Run("columns of strings convert as their items one by one", StringColumnEdges);
        Run("column arguments", ColumnArguments);
        Run("results of columns go back to the library", ColumnResultsAreReleased);
        Console.WriteLine(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        return failures == 0 ? 0 : 1;
    }

    private static void Run(string name, Action test)
    {
        Console.WriteLine("-- " + name);
        try
        {
            test();
        }
        catch (Exception e)
        {
            Fail(name + ": unexpected " + e);
        }
    }

    private static void Fail(string message)
    {
        ++failures;
        Console.WriteLine("FAIL: " + message);
    }

    private static void Check(bool holds, string what)
    {
        if (!holds)
            Fail(what);
    }

    private static void Same(byte[] got, byte[] expected, string what)
    {
        if (SameBytes(got, expected))
            return;
        int at = 0;
        while (at < got.Length && at < expected.Length && got[at] == expected[at])
            ++at;
        Fail(what + ": got " + got.Length + " bytes, expected " + expected.Length + ", first difference at offset " +
             at + (expected.Length <= 64 ? " (got " + Hex(got) + ", expected " + Hex(expected) + ")" : ""));
    }

    private static void Same(string got, string expected, string what)
    {
        if (got != expected)
            Fail(what + ": got \"" + got + "\", expected \"" + expected + "\"");
    }

    private static bool SameBytes(byte[] a, byte[] b)
    {
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    private static string Hex(byte[] bytes)
    {
        return bytes.Length == 0 ? "(empty)" : BitConverter.ToString(bytes);
    }

    private static byte[] PlainBytes(object plain)
    {
        return plain as byte[] ?? Encoding.UTF8.GetBytes((string)plain);
    }

    // Plain Base64 as the library writes it: "+", "/", "=" as their two-byte symbols.
    private static byte[] Symbolised(string base64)
    {
        List<byte> bytes = new List<byte>();
        foreach (char c in base64)
        {
            int symbol = "+/=".IndexOf(c);
            if (symbol < 0)
            {
                bytes.Add((byte)c);
                continue;
            }
            bytes.Add(0xEB);
            bytes.Add(new byte[] { 0xAD, 0xAE, 0xB0 }[symbol]);
        }
        return bytes.ToArray();
    }

    private static string WithSymbolChars(string base64)
    {
        return base64.Replace('+', '\u6C15').Replace('/', '\u6C18').Replace('=', '\u6C1A');
    }

    private static void KnownAnswersAsBytes()
    {
        foreach (object[] answer in KnownAnswers)
        {
            byte[] plain = PlainBytes(answer[0]);
            byte[] cipher = Symbolised((string)answer[1]);
            Same(VantrelCodec.Encrypt(plain), cipher, "Encrypt, " + answer[2]);
            Same(VantrelCodec.Decrypt(cipher, KeyBytes), plain, "Decrypt, " + answer[2]);
        }
    }

    private static void KnownAnswersAsStrings()
    {
        foreach (object[] answer in KnownAnswers)
        {
            string plain = answer[0] as string;
            if (plain == null)
                continue;
            string cipher = WithSymbolChars((string)answer[1]);
            Same(VantrelCodec.EncryptToString(plain), cipher, "EncryptToString, " + answer[2]);
            Same(VantrelCodec.Decrypt(cipher, Key), plain, "Decrypt(string), " + answer[2]);
        }
        // The text of the last answer is not UTF-8: the string form says so instead of guessing.
        object[] foreign = KnownAnswers[KnownAnswers.Length - 1];
        try
        {
            VantrelCodec.Decrypt(WithSymbolChars((string)foreign[1]), Key);
            Fail("Decrypt(string) of a text that is not UTF-8 returned");
        }
        catch (DecoderFallbackException)
        {
        }
    }

    private static void StringForms()
    {
        string text = "caf\u00e9 \u4f60\u597d \U0001F600";
        string cipher = VantrelCodec.EncryptToString(text);
        Same(VantrelCodec.Decrypt(cipher, Key), text, "round trip of non-ASCII text");
        Same(VantrelCodec.Encrypt(Encoding.UTF8.GetBytes(text)), CipherBytesOf(cipher),
             "the string form is the byte form of the UTF-8 text, symbols as characters");
        Same(VantrelCodec.Decrypt("IR+xsIPoB/4=", Key), "a", "plain Base64 characters read like the symbols");
        Same(VantrelCodec.Decrypt("IR\u6C15xsIPoB/4\u6C1A", "mole52KWDanything after the eighth byte"), "a",
             "symbols and plain characters mixed; key bytes past the eighth unread");
    }

    // The cipher bytes of a cipher string, converted independently of the binding.
    private static byte[] CipherBytesOf(string cipher)
    {
        return Symbolised(cipher.Replace('\u6C15', '+').Replace('\u6C18', '/').Replace('\u6C1A', '='));
    }

    // Refused with ArgumentException once; by the UTF-8 rule each of them stands for nothing.
    private static void ForeignCipherCharacters()
    {
        string[][] cases =
        {
            new[] { "IR\u4f60+xsIPoB/4=", "a CJK character other than the symbols" },
            new[] { "IR+xsIPoB/4\u00e9", "a Latin-1 letter in place of the padding" },
            new[] { "\U0001F600IR+xsIPoB/4=", "a surrogate pair" },
            new[] { "IR\u6C15xs\u4e2dIPoB\u6C184\u20ac\u6C1A", "a CJK character and the euro sign among the symbols" },
            new[] { "IR+xs\uD800IPoB/4\uDC00=", "lone surrogates" },
        };
        foreach (string[] c in cases)
            Same(VantrelCodec.Decrypt(c[0], Key), "a", c[1]);
    }

    private static byte[] FromHex(string hex)
    {
        byte[] bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; ++i)
            bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
        return bytes;
    }

    // Each case whose UTF-8 bytes a string can hold, both ways where the table says they agree. Bytes that
    // are no well-formed UTF-8 have no string, so the rows that hold them are the other hosts' to check.
    private static void SharedUtf8FormCases()
    {
        UTF8Encoding strict = new UTF8Encoding(false, true);
        int rows = 0;
        foreach (string line in File.ReadAllLines(utf8FormCases, Encoding.UTF8))
        {
            if (line.Length == 0 || line[0] == '#')
                continue;
            ++rows;
            string[] fields = line.Split('\t');
            byte[] utf8 = FromHex(fields[1]);
            byte[] stored = FromHex(fields[2]);
            string text;
            try
            {
                text = strict.GetString(utf8);
            }
            catch (DecoderFallbackException)
            {
                continue;
            }
            Same(VantrelCodec.StoredFromString(text), stored, "to stored bytes: " + fields[0]);
            if (fields[3] == "yes")
                Same(VantrelCodec.StringFromStored(stored), text, "to UTF-8: " + fields[0]);
        }
        Check(rows > 5, "the table " + utf8FormCases + " holds only " + rows + " cases");
    }

    private static void ZeroBytes()
    {
        byte[] cipherOfA = Symbolised("IR+xsIPoB/4=");
        byte[] cipherWithZero = new byte[cipherOfA.Length + 1];
        Array.Copy(cipherOfA, cipherWithZero, cipherOfA.Length);
        ExpectArgumentException(() => VantrelCodec.Encrypt(new byte[] { 0x61, 0x62, 0, 0x63 }), "text", "offset 2",
                                "zero byte inside a text");
        ExpectArgumentException(() => VantrelCodec.Encrypt(new byte[] { 0 }), "text", "offset 0", "a text of one zero byte");
        ExpectArgumentException(() => VantrelCodec.Decrypt(cipherWithZero, KeyBytes), "cipher", "offset 15",
                                "zero byte after a whole cipher text");
        ExpectArgumentException(() => VantrelCodec.Decrypt(cipherOfA, new byte[] { 0x6D, 0 }), "key", "offset 1",
                                "zero byte in the key");
        ExpectArgumentException(() => VantrelCodec.EncryptToString("ab\0"), "text", "offset 2", "U+0000 in a string text");
        ExpectArgumentException(() => VantrelCodec.Decrypt("IR+x\0", Key), "cipher", "offset 4", "U+0000 in a cipher string");
        ExpectArgumentException(() => VantrelCodec.Decrypt("IR+xsIPoB/4=", "mole\0"), "key", "offset 4",
                                "U+0000 in a string key");
        ExpectArgumentException(() => VantrelCodec.EncryptToString("a\uD800b"), "text", "offset 1",
                                "a lone surrogate has no UTF-8 form");
    }

    private static void NullArguments()
    {
        Action[] calls =
        {
            () => VantrelCodec.Encrypt(null),
            () => VantrelCodec.Decrypt(null, KeyBytes),
            () => VantrelCodec.Decrypt(new byte[0], (byte[])null),
            () => VantrelCodec.EncryptToString(null),
            () => VantrelCodec.Decrypt(null, Key),
            () => VantrelCodec.Decrypt("", (string)null),
            () => VantrelCodec.EncryptBytes(null),
            () => VantrelCodec.DecryptBytes(null, KeyBytes),
            () => VantrelCodec.DecryptBytes(new byte[0], null),
        };
        for (int i = 0; i < calls.Length; ++i)
        {
            try
            {
                calls[i]();
                Fail("null argument, call " + i + ": no exception");
            }
            catch (ArgumentNullException)
            {
            }
        }
    }

    private static void ExpectArgumentException(Action call, string parameter, string offset, string why)
    {
        try
        {
            call();
            Fail(why + ": no exception");
        }
        catch (ArgumentException e)
        {
            Check(e.GetType() == typeof(ArgumentException), why + ": " + e.GetType().Name + " instead of ArgumentException");
            Check(e.ParamName == parameter, why + ": names parameter " + e.ParamName + ", expected " + parameter);
            Check(e.Message.Contains(offset), why + ": message \"" + e.Message + "\" lacks \"" + offset + "\"");
        }
    }

    private static void EmptyInput()
    {
        byte[] empty = new byte[0];
        Same(VantrelCodec.Encrypt(empty), empty, "Encrypt of an empty text");
        Same(VantrelCodec.EncryptToString(""), "", "EncryptToString of an empty text");
        Same(VantrelCodec.Decrypt(empty, KeyBytes), empty, "Decrypt of an empty cipher text");
        Same(VantrelCodec.Decrypt("", Key), "", "Decrypt(string) of an empty cipher text");
        Same(VantrelCodec.Decrypt(Symbolised("IR+xsIPoB/4="), empty), empty, "an empty key deciphers nothing");
        Same(VantrelCodec.Decrypt("QUJD", Key), "", "three bytes are not a block");
    }

    // The binding finds a result's end a memory page at a time: every cipher length from under one page
    // to past two, and a result of many pages, must come back whole.
    private static void ResultsAcrossPages()
    {
        byte[] text = new byte[6200];
        for (int i = 0; i < text.Length; ++i)
            text[i] = (byte)('A' + i % 50);
        for (int length = 2900; length <= text.Length; length += 3)
        {
            byte[] part = new byte[length];
            Array.Copy(text, part, length);
            Same(VantrelCodec.Decrypt(VantrelCodec.Encrypt(part), KeyBytes), part, "round trip of " + length + " bytes");
        }
        byte[] big = new byte[3 << 20];
        for (int i = 0; i < big.Length; ++i)
            big[i] = (byte)(1 + i % 255);
        Same(VantrelCodec.Decrypt(VantrelCodec.Encrypt(big), KeyBytes), big, "round trip of 3 MiB");
    }

    // Eight threads, each with its own texts of its own lengths, against results made on one thread.
    private static void ThreadsAtOnce()
    {
        const int threadCount = 8, rounds = 200;
        byte[][] texts = new byte[threadCount * 4][];
        byte[][] ciphers = new byte[texts.Length][];
        Random random = new Random(14);
        for (int i = 0; i < texts.Length; ++i)
        {
            texts[i] = new byte[random.Next(1, 3000)];
            random.NextBytes(texts[i]);
            for (int j = 0; j < texts[i].Length; ++j)
                texts[i][j] = (byte)(texts[i][j] | 1);
            ciphers[i] = VantrelCodec.Encrypt(texts[i]);
        }
        int mismatches = 0;
        Exception thrown = null;
        Thread[] threads = new Thread[threadCount];
        for (int t = 0; t < threadCount; ++t)
        {
            int first = t * 4;
            threads[t] = new Thread(() =>
            {
                try
                {
                    for (int r = 0; r < rounds; ++r)
                    {
                        int i = first + r % 4;
                        if (!SameBytes(VantrelCodec.Encrypt(texts[i]), ciphers[i]) ||
                            !SameBytes(VantrelCodec.Decrypt(ciphers[i], KeyBytes), texts[i]))
                            Interlocked.Increment(ref mismatches);
                    }
                }
                catch (Exception e)
                {
                    Interlocked.CompareExchange(ref thrown, e, null);
                }
            });
            threads[t].Start();
        }
        foreach (Thread thread in threads)
            thread.Join();
        Check(thrown == null, "a thread threw " + thrown);
        Check(mismatches == 0, mismatches + " of " + threadCount * rounds + " rounds differed from one thread's results");
        foreach (byte[] text in texts)
            Check(VantrelCodec.Decrypt(VantrelCodec.Encrypt(text), KeyBytes).Length == text.Length, "round trip after the threads");
    }

    // Each result left unreleased would keep 1.4 MB of native memory: 120 of them would raise the resident
    // size by over 160 MB, far more than the managed copies left to the collector.
    private static void ResultsAreReleased()
    {
        byte[] text = new byte[1 << 20];
        for (int i = 0; i < text.Length; ++i)
            text[i] = (byte)('a' + i % 26);
        byte[] cipher = VantrelCodec.Encrypt(text);
        GC.Collect();
        long before = ResidentBytes();
        for (int i = 0; i < 60; ++i)
        {
            VantrelCodec.Encrypt(text);
            VantrelCodec.Decrypt(cipher, KeyBytes);
            GC.Collect();
        }
        long grown = (ResidentBytes() - before) >> 20;
        Check(grown < 64, "the resident size grew by " + grown + " MiB over 120 calls");
    }

    // As ResultsAreReleased, for the results that come with their length.
    private static void ByteResultsAreReleased()
    {
        byte[] text = new byte[1 << 20];
        for (int i = 0; i < text.Length; ++i)
            text[i] = (byte)(i % 26);
        byte[] cipher = VantrelCodec.EncryptBytes(text);
        string cipherString = VantrelCodec.EncryptToString(new string('a', 1 << 20));
        GC.Collect();
        long before = ResidentBytes();
        for (int i = 0; i < 30; ++i)
        {
            VantrelCodec.EncryptBytes(text);
            VantrelCodec.DecryptBytes(cipher, KeyBytes);
            VantrelCodec.StoredFromString(cipherString);
            VantrelCodec.StringFromStored(cipher);
            GC.Collect();
        }
        long grown = (ResidentBytes() - before) >> 20;
        Check(grown < 64, "the resident size grew by " + grown + " MiB over 120 calls");
    }

    // Environment.WorkingSet is 0 under Mono; the process object reads /proc.
    private static long ResidentBytes()
    {
        using (Process self = Process.GetCurrentProcess())
            return self.WorkingSet64;
    }

    private static byte[] Joined(byte[] a, byte[] b)
    {
        byte[] joined = new byte[a.Length + b.Length];
        Buffer.BlockCopy(a, 0, joined, 0, a.Length);
        Buffer.BlockCopy(b, 0, joined, a.Length, b.Length);
        return joined;
    }

    private static byte[] Ascii(string text)
    {
        return Encoding.ASCII.GetBytes(text);
    }

    private static void ZeroBytesThroughByteFunctions()
    {
        byte[][] texts = { new byte[] { 0 }, Ascii("a\0b\0\0c"), Ascii("12345678\0"), new byte[768] };
        for (int i = 0; i < texts[3].Length; ++i)
            texts[3][i] = (byte)i;
        foreach (byte[] text in texts)
        {
            byte[] cipher = VantrelCodec.EncryptBytes(text);
            Check(Array.IndexOf(cipher, (byte)0) < 0, "a cipher text holds no zero byte");
            byte[] padded = new byte[(text.Length + 7) / 8 * 8];
            Array.Copy(text, padded, text.Length);
            Same(VantrelCodec.DecryptBytes(cipher, KeyBytes), padded,
                 "DecryptBytes keeps the zero bytes and the padding");
            byte[] cut = new byte[Array.IndexOf(text, (byte)0)];
            Array.Copy(text, cut, cut.Length);
            Same(VantrelCodec.Decrypt(cipher, KeyBytes), cut, "Decrypt is DecryptBytes cut at the first zero byte");
        }
        foreach (object[] answer in KnownAnswers)
        {
            byte[] plain = PlainBytes(answer[0]);
            Same(VantrelCodec.EncryptBytes(plain), VantrelCodec.Encrypt(plain),
                 "EncryptBytes as Encrypt, " + answer[2]);
        }

        byte[] four = VantrelCodec.EncryptBytes(Ascii("text"));
        Same(VantrelCodec.DecryptBytes(four, Ascii("mole52KW\0after the eighth byte")), Ascii("text\0\0\0\0"),
             "a zero byte after the eighth key byte");
        Check(!SameBytes(VantrelCodec.DecryptBytes(four, Ascii("mo\0e52KW")),
                         VantrelCodec.DecryptBytes(four, Ascii("mo"))),
              "a zero byte in the key is a key byte: cut there, the key would decipher alike");

        byte[] text24 = Ascii("twenty-four bytes long!!");
        byte[] cipher24 = VantrelCodec.EncryptBytes(text24);
        Same(VantrelCodec.DecryptBytes(Joined(cipher24, Ascii("\0QUJD")), KeyBytes), text24,
             "a zero byte ends a cipher text as any character outside Base64 does");
    }

    // Places to cut `size` bytes: pieces from one byte to `largest`, their lengths spread evenly over the
    // orders of magnitude, so that a split holds both tiny and large pieces.
    private static List<int> RandomCuts(Random random, int size, int largest)
    {
        List<int> cuts = new List<int>();
        for (int at = 0; ; cuts.Add(at))
        {
            at += Math.Max(1, (int)Math.Pow(largest, random.NextDouble()));
            if (at >= size)
                return cuts;
        }
    }

    // Splits of `size` bytes: one piece, pieces of one byte up to a few MiB, and for shorter inputs pieces
    // of a few bytes and every byte alone.
    private static List<List<int>> Splits(Random random, int size)
    {
        List<List<int>> splits = new List<List<int>> { new List<int>(), RandomCuts(random, size, 4 << 20) };
        if (size <= 100000)
            splits.Add(RandomCuts(random, size, 64));
        if (size <= 100)
        {
            List<int> every = new List<int>();
            for (int at = 1; at < size; ++at)
                every.Add(at);
            splits.Add(every);
        }
        return splits;
    }

    // Texts of the lengths where blocks and Base64 groups meet, zero bytes among them, and large ones.
    private static List<byte[]> StreamTexts(Random random)
    {
        List<byte[]> texts = new List<byte[]>();
        foreach (int length in new[] { 0, 1, 7, 8, 9, 23, 24, 25, 47, 48, 1000, 100000, (5 << 20) + 13 })
        {
            byte[] text = new byte[length];
            random.NextBytes(text);
            texts.Add(text);
        }
        texts.Add(new byte[100]);
        return texts;
    }

    // `input` written to `stream` in the pieces between `cuts`, each from an offset inside a larger array
    // whose other bytes must not be read.
    private static void WritePieces(Stream stream, byte[] input, List<int> cuts, Random random)
    {
        int from = 0;
        List<int> ends = new List<int>(cuts) { input.Length };
        foreach (int end in ends)
        {
            int length = end - from, offset = random.Next(0, 5);
            byte[] buffer = new byte[offset + length + random.Next(0, 5)];
            random.NextBytes(buffer);
            Array.Copy(input, from, buffer, offset, length);
            stream.Write(buffer, offset, length);
            from = end;
        }
    }

    // `cipher` with up to `maxEdits` bytes changed, inserted or removed, mostly ones a damaged cipher text
    // is likely to hold: Base64, the symbols' bytes, line ends, a CJK pair.
    private static byte[] Damaged(Random random, byte[] cipher, int maxEdits)
    {
        byte[] likely = Ascii("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n");
        likely = Joined(likely, new byte[] { 0xEB, 0xAD, 0xAE, 0xB0, 0xD6, 0xD0 });
        List<byte> bytes = new List<byte>(cipher);
        for (int edits = random.Next(0, maxEdits + 1); edits > 0 && bytes.Count > 0; --edits)
        {
            int at = random.Next(bytes.Count);
            byte b = random.Next(4) != 0 ? likely[random.Next(likely.Length)] : (byte)random.Next(256);
            switch (random.Next(3))
            {
                case 0: bytes[at] = b; break;
                case 1: bytes.Insert(at, b); break;
                default: bytes.RemoveAt(at); break;
            }
        }
        return bytes.ToArray();
    }

    private static void EncryptingStreamSplits()
    {
        Random random = new Random(41);
        foreach (byte[] text in StreamTexts(random))
        {
            byte[] expected = VantrelCodec.EncryptBytes(text);
            foreach (List<int> cuts in Splits(random, text.Length))
            {
                MemoryStream output = new MemoryStream();
                using (Stream stream = VantrelCodec.EncryptingStream(output))
                    WritePieces(stream, text, cuts, random);
                Same(output.ToArray(), expected, "EncryptingStream, " + (cuts.Count + 1) + " pieces of " + text.Length);
            }
        }
    }

    // A split against DecryptBytes: equal, or InvalidDataException at Dispose where the one-shot result is
    // empty.
    private static void CheckDecryptSplit(byte[] cipher, byte[] key, List<int> cuts, Random random)
    {
        string what = "DecryptingStream, " + (cuts.Count + 1) + " pieces of " + cipher.Length;
        byte[] expected = VantrelCodec.DecryptBytes(cipher, key);
        MemoryStream output = new MemoryStream();
        try
        {
            using (Stream stream = VantrelCodec.DecryptingStream(output, key))
                WritePieces(stream, cipher, cuts, random);
        }
        catch (InvalidDataException)
        {
            Check(expected.Length == 0, what + ": InvalidDataException, but the one-shot result holds " +
                  expected.Length + " bytes");
            return;
        }
        Same(output.ToArray(), expected, what);
    }

    private static void DecryptingStreamSplits()
    {
        Random random = new Random(43);
        foreach (byte[] text in StreamTexts(random))
        {
            byte[] cipher = VantrelCodec.EncryptBytes(text);
            foreach (byte[] version in new[] { cipher, Damaged(random, cipher, 3), Damaged(random, cipher, 12) })
                foreach (List<int> cuts in Splits(random, version.Length))
                    CheckDecryptSplit(version, KeyBytes, cuts, random);
        }
        byte[] some = VantrelCodec.EncryptBytes(Ascii("some text of a few blocks, to decipher under other keys"));
        foreach (string key in new[] { "mole52KW\0tail", "mo\0e52KW", "wrong key", "x", "" })
            CheckDecryptSplit(some, Ascii(key), RandomCuts(random, some.Length, 16), random);
    }

    private static void PartialBlock()
    {
        byte[] cipher = VantrelCodec.EncryptBytes(Ascii("twenty-four bytes long!!"));
        byte[] cut = new byte[cipher.Length - 4];
        Array.Copy(cipher, cut, cut.Length);
        object[][] cases =
        {
            new object[] { Ascii("QUJD"), "three bytes" },
            new object[] { cut, "a whole cipher text cut by three bytes" },
            new object[] { Joined(cipher, Ascii("QUJD")), "three bytes after whole blocks" },
        };
        foreach (object[] c in cases)
        {
            byte[] text = (byte[])c[0];
            Same(VantrelCodec.DecryptBytes(text, KeyBytes), new byte[0], "the one-shot result, " + c[1]);
            foreach (bool leaveOpen in new[] { false, true })
            {
                MemoryStream output = new MemoryStream();
                Stream stream = VantrelCodec.DecryptingStream(output, KeyBytes, leaveOpen);
                stream.Write(text, 0, text.Length);
                try
                {
                    if (leaveOpen)
                        stream.Close();
                    else
                        stream.Dispose();
                    Fail(c[1] + ": no InvalidDataException");
                }
                catch (InvalidDataException)
                {
                }
                Check(output.CanWrite == leaveOpen, c[1] + ": the output is closed unless left open");
                Check(!stream.CanWrite, c[1] + ": the stream is disposed all the same");
                stream.Dispose();
            }
        }
    }

    // Counts the calls of Flush.
    private sealed class FlushCounting : MemoryStream
    {
        public int Flushes;

        public override void Flush()
        {
            ++Flushes;
            base.Flush();
        }
    }

    private static void StreamLifetime()
    {
        byte[] text = Ascii("thirty bytes of text to cipher");
        byte[] expected = VantrelCodec.EncryptBytes(text);
        foreach (bool leaveOpen in new[] { false, true })
        {
            FlushCounting output = new FlushCounting();
            Stream stream = VantrelCodec.EncryptingStream(output, leaveOpen);
            Check(stream.CanWrite && !stream.CanRead && !stream.CanSeek, "a write-only stream");
            stream.Write(text, 0, text.Length);
            stream.Flush();
            Check(output.Flushes == 1, "Flush flushes the output");
            byte[] sofar = output.ToArray();
            Check(sofar.Length > 0 && sofar.Length < expected.Length, "what is final is written before the end");
            Same(sofar, Slice(expected, sofar.Length), "what is written before the end begins the cipher text");
            stream.Close();
            stream.Dispose();
            Same(output.ToArray(), expected, "Close writes the end once");
            Check(output.CanWrite == leaveOpen, "Dispose closes the output unless it is left open");
            Check(!stream.CanWrite, "a disposed stream cannot be written");
            ExpectObjectDisposed(() => stream.Write(text, 0, 1), "Write after Dispose");
            ExpectObjectDisposed(stream.Flush, "Flush after Dispose");
        }
        try
        {
            VantrelCodec.EncryptingStream(new MemoryStream()).Read(new byte[1], 0, 1);
            Fail("Read: no exception");
        }
        catch (NotSupportedException)
        {
        }
    }

    private static byte[] Slice(byte[] bytes, int length)
    {
        byte[] slice = new byte[Math.Min(length, bytes.Length)];
        Array.Copy(bytes, slice, slice.Length);
        return slice;
    }

    private static void ExpectObjectDisposed(Action call, string what)
    {
        try
        {
            call();
            Fail(what + ": no exception");
        }
        catch (ObjectDisposedException)
        {
        }
    }

    private static void StreamArguments()
    {
        Stream stream = VantrelCodec.EncryptingStream(new MemoryStream());
        object[][] cases =
        {
            new object[] { (Action)(() => VantrelCodec.EncryptingStream(null)), typeof(ArgumentNullException) },
            new object[] { (Action)(() => VantrelCodec.DecryptingStream(null, KeyBytes)),
                           typeof(ArgumentNullException) },
            new object[] { (Action)(() => VantrelCodec.DecryptingStream(new MemoryStream(), null)),
                           typeof(ArgumentNullException) },
            new object[] { (Action)(() => VantrelCodec.EncryptingStream(new MemoryStream(new byte[4], false))),
                           typeof(ArgumentException) },
            new object[] { (Action)(() => stream.Write(null, 0, 0)), typeof(ArgumentNullException) },
            new object[] { (Action)(() => stream.Write(new byte[4], -1, 1)), typeof(ArgumentOutOfRangeException) },
            new object[] { (Action)(() => stream.Write(new byte[4], 0, -1)), typeof(ArgumentOutOfRangeException) },
            new object[] { (Action)(() => stream.Write(new byte[4], 2, 3)), typeof(ArgumentException) },
        };
        for (int i = 0; i < cases.Length; ++i)
        {
            try
            {
                ((Action)cases[i][0])();
                Fail("stream argument case " + i + ": no exception");
            }
            catch (Exception e)
            {
                Check(e.GetType() == (Type)cases[i][1], "stream argument case " + i + ": " + e.GetType().Name);
            }
        }
        stream.Dispose();
    }

    // Streams that are dropped without Dispose, each holding a piece that waits for more, go back to the
    // library through their finalizers: kept, they would raise the resident size by well over 60 MiB.
    private static void AbandonedStreamsAreReleased()
    {
        byte[] piece = Ascii("twenty bytes waiting");
        GC.Collect();
        GC.WaitForPendingFinalizers();
        long before = ResidentBytes();
        for (int round = 0; round < 20; ++round)
        {
            for (int i = 0; i < 20000; ++i)
            {
                VantrelCodec.EncryptingStream(Stream.Null).Write(piece, 0, piece.Length);
                VantrelCodec.DecryptingStream(Stream.Null, KeyBytes).Write(piece, 0, piece.Length);
            }
            GC.Collect();
            GC.WaitForPendingFinalizers();
        }
        long grown = (ResidentBytes() - before) >> 20;
        Check(grown < 24, "the resident size grew by " + grown + " MiB over 800000 abandoned streams");
    }

    // `bytes` up to its first zero byte.
    private static byte[] Cut(byte[] bytes)
    {
        int zero = Array.IndexOf(bytes, (byte)0);
        return zero < 0 ? bytes : Slice(bytes, zero);
    }

    private static void SameItems(byte[][] got, byte[][] expected, string what)
    {
        if (got.Length != expected.Length)
        {
            Fail(what + ": " + got.Length + " items, expected " + expected.Length);
            return;
        }
        for (int i = 0; i < got.Length; ++i)
            Same(got[i], expected[i], what + ", item " + i);
    }

    private static void SameItems(string[] got, string[] expected, string what)
    {
        if (got.Length != expected.Length)
        {
            Fail(what + ": " + got.Length + " items, expected " + expected.Length);
            return;
        }
        for (int i = 0; i < got.Length; ++i)
            Same(got[i], expected[i], what + ", item " + i);
    }

    // Texts for the columns, each with why it is there: the known answers, empty ones, 16 bytes beside
    // 1 MiB, zero bytes, and a run of short ones of every length up to three blocks.
    private static List<byte[]> ColumnTexts()
    {
        List<byte[]> texts = new List<byte[]>();
        foreach (object[] answer in KnownAnswers)
            texts.Add(PlainBytes(answer[0]));
        byte[] megabyte = new byte[1 << 20];
        for (int i = 0; i < megabyte.Length; ++i)
            megabyte[i] = (byte)(1 + i % 251);
        byte[] sixteen = Ascii("sixteen bytes!!!");
        texts.AddRange(new[] { new byte[0], sixteen, megabyte, new byte[0], sixteen });
        texts.AddRange(new[] { new byte[] { 0 }, Ascii("a\0b\0\0c"), Ascii("12345678\0") });
        for (int length = 1; length <= 24; ++length)
            texts.Add(Slice(megabyte, length));
        return texts;
    }

    private static void ColumnsOfBytes()
    {
        List<byte[]> texts = ColumnTexts();
        byte[][] ciphers = VantrelCodec.EncryptMany(texts);
        SameItems(ciphers, texts.ConvertAll(VantrelCodec.EncryptBytes).ToArray(), "EncryptMany against EncryptBytes");
        foreach (string key in new[] { Key, "mole52KW\0tail", "wrong key", "" })
        {
            byte[] keyBytes = Ascii(key);
            byte[][] expected = Array.ConvertAll(ciphers, c => Cut(VantrelCodec.DecryptBytes(c, keyBytes)));
            SameItems(VantrelCodec.DecryptMany(ciphers, keyBytes), expected, "DecryptMany under \"" + key + "\"");
        }
        // Damaged cipher texts, and ones that do not decipher, against Decrypt itself.
        Random random = new Random(47);
        List<byte[]> damaged = new List<byte[]> { Ascii("QUJD"), new byte[0], Ascii("IR+xsIPoB/4=") };
        for (int i = 0; i < 200; ++i)
            damaged.Add(Damaged(random, ciphers[i % 8], 4));
        damaged.RemoveAll(c => Array.IndexOf(c, (byte)0) >= 0);
        SameItems(VantrelCodec.DecryptMany(damaged, KeyBytes),
                  damaged.ConvertAll(c => VantrelCodec.Decrypt(c, KeyBytes)).ToArray(), "DecryptMany against Decrypt");
        SameItems(VantrelCodec.EncryptMany(new byte[0][]), new byte[0][], "EncryptMany of no texts");
        SameItems(VantrelCodec.DecryptMany(new List<byte[]>(), KeyBytes), new byte[0][], "DecryptMany of no texts");
    }

    private static void ColumnsOfStrings()
    {
        string[] texts =
        {
            "a", "", "caf\u00e9 \u4f60\u597d \U0001F600", new string('x', 1 << 20), "sixteen chars!!!", "",
        };
        string[] ciphers = VantrelCodec.EncryptManyToStrings(texts);
        SameItems(ciphers, Array.ConvertAll(texts, VantrelCodec.EncryptToString), "EncryptManyToStrings");
        SameItems(VantrelCodec.DecryptMany(ciphers, Key), texts, "DecryptMany(strings) gives the texts back");
        string[] foreign =
        {
            "IR\u4f60+xsIPoB/4=", "IR+xsIPoB/4\u00e9", "\U0001F600IR+xsIPoB/4=", "IR+xs\uD800IPoB/4\uDC00=",
            "IR\u6C15xsIPoB\u6C184\u6C1A", "QUJD", "",
        };
        SameItems(VantrelCodec.DecryptMany(foreign, Key), Array.ConvertAll(foreign, c => VantrelCodec.Decrypt(c, Key)),
                  "DecryptMany(strings) against Decrypt(string)");
        SameItems(VantrelCodec.EncryptManyToStrings(new string[0]), new string[0], "EncryptManyToStrings of none");
        SameItems(VantrelCodec.DecryptMany(new List<string>(), Key), new string[0], "DecryptMany of no strings");
        try
        {
            VantrelCodec.DecryptMany(new[] { "IR+xsIPoB/4=", WithSymbolChars((string)KnownAnswers[4][1]) }, Key);
            Fail("DecryptMany(strings) of a text that is not UTF-8 returned");
        }
        catch (DecoderFallbackException)
        {
        }
    }

    // Joined without a boundary, these items' edges would make other characters: a surrogate pair out of
    // two lone halves, which reads as one pair that stands for nothing instead of two.
    private static void StringColumnEdges()
    {
        string[] items = { "IR\uD83D", "\uDE00xs", "\uD83D", "\uDE00", "\u6C15\uDBFF", "\uDFFF", "", "\uFFFD" };
        UIntPtr[] offsets;
        byte[] column = VantrelCodec.StoredColumnFromStrings(items, out offsets);
        Check(offsets.Length == items.Length + 1, "one offset for each item and one for the end");
        Same(Slice(column, (int)offsets[2].ToUInt32()),
             Joined(VantrelCodec.StoredFromString(items[0]), VantrelCodec.StoredFromString(items[1])),
             "the first two items as each alone");
        Check(!SameBytes(VantrelCodec.StoredFromString(items[0] + items[1]), Slice(column, (int)offsets[2].ToUInt32())),
              "the fixture's halves make a pair when joined");
        for (int i = 0; i < items.Length; ++i)
        {
            int start = (int)offsets[i].ToUInt32(), end = (int)offsets[i + 1].ToUInt32();
            byte[] item = new byte[end - start];
            Array.Copy(column, start, item, 0, item.Length);
            Same(item, VantrelCodec.StoredFromString(items[i]), "item " + i + " of the column");
        }
    }

    private static void ColumnArguments()
    {
        byte[][] withNull = { Ascii("a"), null };
        string[] stringsWithNull = { "a", null };
        Action[] nulls =
        {
            () => VantrelCodec.EncryptMany(null),
            () => VantrelCodec.EncryptMany(withNull),
            () => VantrelCodec.DecryptMany((IReadOnlyList<byte[]>)null, KeyBytes),
            () => VantrelCodec.DecryptMany(withNull, KeyBytes),
            () => VantrelCodec.DecryptMany(new byte[0][], (byte[])null),
            () => VantrelCodec.EncryptManyToStrings(null),
            () => VantrelCodec.EncryptManyToStrings(stringsWithNull),
            () => VantrelCodec.DecryptMany((IReadOnlyList<string>)null, Key),
            () => VantrelCodec.DecryptMany(stringsWithNull, Key),
            () => VantrelCodec.DecryptMany(new string[0], (string)null),
        };
        for (int i = 0; i < nulls.Length; ++i)
        {
            try
            {
                nulls[i]();
                Fail("null column argument, call " + i + ": no exception");
            }
            catch (ArgumentNullException)
            {
            }
        }
        ExpectArgumentException(() => VantrelCodec.EncryptManyToStrings(new[] { "ok", "", "ab\0" }), "texts",
                                "texts[2] holds a zero character at offset 2", "U+0000 in a text of a list");
        ExpectArgumentException(() => VantrelCodec.EncryptManyToStrings(new[] { "a\uD800b" }), "texts",
                                "texts[0] holds a lone surrogate at offset 1", "a lone surrogate in a text of a list");
        ExpectArgumentException(() => VantrelCodec.DecryptMany(new[] { "IR+xsIPoB/4=", "IR+x\0" }, Key), "ciphers",
                                "ciphers[1] holds a zero character at offset 4", "U+0000 in a cipher string of a list");
        ExpectArgumentException(() => VantrelCodec.DecryptMany(new[] { "IR+xsIPoB/4=" }, "mole\0"), "key", "offset 4",
                                "U+0000 in the key of a list");
    }

    // As ResultsAreReleased, for columns of many short texts, where the offsets weigh as much as the
    // items: each column leaves 2 MiB of offsets and 1 to 3 MiB of items with the library, so that 60
    // columns kept, or only their offsets, would raise the resident size by over 120 MiB.
    private static void ColumnResultsAreReleased()
    {
        byte[][] texts = new byte[1 << 18][];
        for (int i = 0; i < texts.Length; ++i)
            texts[i] = new[] { (byte)('a' + i % 26), (byte)('a' + i / 26 % 26), (byte)'!', (byte)'?' };
        byte[][] ciphers = VantrelCodec.EncryptMany(texts);
        GC.Collect();
        long before = ResidentBytes();
        for (int i = 0; i < 30; ++i)
        {
            VantrelCodec.EncryptMany(texts);
            VantrelCodec.DecryptMany(ciphers, KeyBytes);
            GC.Collect();
        }
        long grown = (ResidentBytes() - before) >> 20;
        Check(grown < 64, "the resident size grew by " + grown + " MiB over 60 columns");
    }
}
