// The .NET binding over the real native library, as a C# host loads it. Exit status 0 when every check
// holds; each failure is printed.
using System;
using System.Collections.Generic;
using System.Diagnostics;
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

    private static int Main()
    {
        Run("known answers, byte forms", KnownAnswersAsBytes);
        Run("known answers, string forms", KnownAnswersAsStrings);
        Run("string forms with the symbols", StringForms);
        Run("characters a cipher string cannot hold", ForeignCipherCharacters);
        Run("zero bytes are refused with their offset", ZeroBytes);
        Run("null arguments", NullArguments);
        Run("empty input and texts that do not decipher", EmptyInput);
        Run("results read across memory pages", ResultsAcrossPages);
        Run("threads at once", ThreadsAtOnce);
        Run("results go back to the library", ResultsAreReleased);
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

    private static void ForeignCipherCharacters()
    {
        string[][] cases =
        {
            new[] { "IR\u4f60xsIPoB/4=", "offset 2", "a CJK character other than the symbols" },
            new[] { "IR+xsIPoB/4\u00e9", "offset 11", "a Latin-1 letter" },
            new[] { "\U0001F600IR+xsIPoB/4=", "offset 0", "a surrogate pair" },
        };
        foreach (string[] c in cases)
            ExpectArgumentException(() => VantrelCodec.Decrypt(c[0], Key), "cipher", c[1], c[2]);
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

    // Environment.WorkingSet is 0 under Mono; the process object reads /proc.
    private static long ResidentBytes()
    {
        using (Process self = Process.GetCurrentProcess())
            return self.WorkingSet64;
    }
}
