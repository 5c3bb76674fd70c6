// VantrelCodec for .NET: texts to armoured cipher text and back, through the native library.
//
// Add this file to a project as it is; it needs no unsafe code and no other package, and it builds with
// Mono's mcs as well as with current .NET compilers. The native library loads by the name
// "VantrelCodec": VantrelCodec.dll on Windows (next to the program, or on PATH), libVantrelCodec.so on
// Linux (on LD_LIBRARY_PATH or in a folder the dynamic loader searches; Mono also takes a <dllmap> in
// the program's .config file, .NET a DllImportResolver).
//
// This is a compatibility codec, not modern encryption: every text is enciphered under one key built
// into the library, in ECB mode, with a 56-bit DES structure and no integrity check.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Vantrel
{
    public static class VantrelCodec
    {
        private const string Library = "VantrelCodec";

        // The results are IntPtr, never string or byte[]: a marshalled result would be released with
        // the marshaller's allocator (CoTaskMemFree, or free on Mono), not the library's own.
        [DllImport(Library, EntryPoint = "Encrypt", ExactSpelling = true)]
        private static extern IntPtr NativeEncrypt(byte[] plain, byte[] key);

        [DllImport(Library, EntryPoint = "Decrypt", ExactSpelling = true)]
        private static extern IntPtr NativeDecrypt(byte[] cipher, byte[] key);

        [DllImport(Library, EntryPoint = "FreeResult", ExactSpelling = true)]
        private static extern void NativeFreeResult(IntPtr result);

        // The symbols that stand for "+", "/" and "=": two bytes each in the cipher bytes, and as
        // characters the code page 936 reading of those bytes. The conversion is done here rather than by
        // a code page, which .NET Core offers only through an extra encoding provider.
        private const byte SymbolLead = 0xEB;
        private static readonly byte[] SymbolTrails = { 0xAD, 0xAE, 0xB0 };
        private static readonly char[] SymbolChars = { '\u6C15', '\u6C18', '\u6C1A' };

        // The longest byte array that .NET allows.
        private const int MaxArrayLength = 0x7FFFFFC7;

        private static readonly UTF8Encoding StrictUtf8 = new UTF8Encoding(false, true);

        /// <summary>Enciphers <paramref name="text"/> under the library's built-in key.</summary>
        /// <returns>The armoured cipher text as stored: ASCII bytes and the two-byte symbols
        /// 0xEB 0xAD, 0xEB 0xAE, 0xEB 0xB0. Empty for an empty text.</returns>
        /// <exception cref="ArgumentNullException">text is null.</exception>
        /// <exception cref="ArgumentException">text holds a zero byte (the message names its offset):
        /// the library reads its arguments up to the first zero byte and would drop the rest.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[] Encrypt(byte[] text)
        {
            byte[] plain = Terminated(text, "text");
            return TakeResult(NativeEncrypt(plain, null), "Encrypt");
        }

        /// <summary>Deciphers the armoured <paramref name="cipher"/> under <paramref name="key"/>.</summary>
        /// <returns>The text, cut at its first zero byte (which drops the padding). Empty when the cipher
        /// text does not decipher (empty, or not whole blocks) or the key is empty. Only a key whose first
        /// eight bytes match "mole52KW" in their seven low bits gives the text back; a wrong key is not
        /// detected and gives other bytes.</returns>
        /// <exception cref="ArgumentNullException">cipher or key is null.</exception>
        /// <exception cref="ArgumentException">cipher or key holds a zero byte (named with its offset).</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[] Decrypt(byte[] cipher, byte[] key)
        {
            byte[] armoured = Terminated(cipher, "cipher");
            byte[] keyBytes = Terminated(key, "key");
            return TakeResult(NativeDecrypt(armoured, keyBytes), "Decrypt");
        }

        /// <summary>Enciphers the UTF-8 bytes of <paramref name="text"/> and returns the cipher text as a
        /// string in which the symbols appear as U+6C15, U+6C18 and U+6C1A, as a host reading the stored
        /// bytes in code page 936 sees them.</summary>
        /// <exception cref="ArgumentNullException">text is null.</exception>
        /// <exception cref="ArgumentException">text holds U+0000 (named with its offset), or a lone
        /// surrogate, which has no UTF-8 form.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string EncryptToString(string text)
        {
            return CipherBytesToString(Encrypt(Utf8Bytes(text, "text")));
        }

        /// <summary>Deciphers a cipher text held as a string (the symbols as U+6C15, U+6C18, U+6C1A, or as
        /// plain "+", "/", "=", which the library reads alike) under the UTF-8 bytes of
        /// <paramref name="key"/>, and reads the result as UTF-8. Returns "" where the byte form returns
        /// no bytes.</summary>
        /// <exception cref="ArgumentNullException">cipher or key is null.</exception>
        /// <exception cref="ArgumentException">a U+0000 in either argument, or a character in the cipher
        /// text that is neither ASCII nor one of the three symbols (both named with their offset). Such a
        /// text was not written by the library, and its bytes would depend on the code page that read it.
        /// </exception>
        /// <exception cref="DecoderFallbackException">the deciphered bytes are not UTF-8: a wrong key, or a
        /// text stored in another encoding, which the byte form returns as it is.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string Decrypt(string cipher, string key)
        {
            byte[] armoured = CipherStringToBytes(cipher);
            byte[] keyBytes = Utf8Bytes(key, "key");
            return StrictUtf8.GetString(Decrypt(armoured, keyBytes));
        }

        // A copy of `data` with the terminator that the C interface needs.
        private static byte[] Terminated(byte[] data, string name)
        {
            if (data == null)
                throw new ArgumentNullException(name);
            int zero = Array.IndexOf(data, (byte)0);
            if (zero >= 0)
                throw new ArgumentException(name + " holds a zero byte at offset " + zero +
                    "; the library would cut it there", name);
            byte[] terminated = new byte[data.Length + 1];
            Buffer.BlockCopy(data, 0, terminated, 0, data.Length);
            return terminated;
        }

        private static byte[] Utf8Bytes(string text, string name)
        {
            if (text == null)
                throw new ArgumentNullException(name);
            RefuseNulChar(text, name);
            try
            {
                return StrictUtf8.GetBytes(text);
            }
            catch (EncoderFallbackException e)
            {
                throw new ArgumentException(name + " holds a lone surrogate at offset " + e.Index +
                    ", which has no UTF-8 form", name, e);
            }
        }

        private static void RefuseNulChar(string text, string name)
        {
            int zero = text.IndexOf('\0');
            if (zero >= 0)
                throw new ArgumentException(name + " holds a zero character at offset " + zero +
                    "; the library would cut it there", name);
        }

        private static byte[] CipherStringToBytes(string cipher)
        {
            if (cipher == null)
                throw new ArgumentNullException("cipher");
            RefuseNulChar(cipher, "cipher");
            int size = cipher.Length;
            foreach (char c in cipher)
                if (c >= 0x80)
                    ++size;
            byte[] bytes = new byte[size];
            int at = 0;
            for (int i = 0; i < cipher.Length; ++i)
            {
                char c = cipher[i];
                if (c < 0x80)
                {
                    bytes[at++] = (byte)c;
                    continue;
                }
                int symbol = Array.IndexOf(SymbolChars, c);
                if (symbol < 0)
                    throw new ArgumentException(string.Format(
                        "cipher holds U+{0:X4} at offset {1}; a cipher text holds only ASCII and the symbols " +
                        "U+6C15, U+6C18, U+6C1A", (int)c, i), "cipher");
                bytes[at++] = SymbolLead;
                bytes[at++] = SymbolTrails[symbol];
            }
            return bytes;
        }

        private static string CipherBytesToString(byte[] cipher)
        {
            int symbolBytes = 0;
            foreach (byte b in cipher)
                if (b >= 0x80)
                    ++symbolBytes;
            char[] text = new char[cipher.Length - symbolBytes / 2];
            int at = 0;
            for (int i = 0; i < cipher.Length; ++i)
            {
                byte b = cipher[i];
                if (b < 0x80)
                {
                    text[at++] = (char)b;
                    continue;
                }
                int symbol = (b == SymbolLead && i + 1 < cipher.Length) ? Array.IndexOf(SymbolTrails, cipher[i + 1]) : -1;
                if (symbol < 0)
                    throw new InvalidOperationException(string.Format(
                        "the library wrote byte 0x{0:X2} at offset {1}, which is no part of a cipher text", b, i));
                text[at++] = SymbolChars[symbol];
                ++i;
            }
            return new string(text);
        }

        // Copies the library's zero-terminated result and gives it back to the library in every case.
        private static byte[] TakeResult(IntPtr result, string function)
        {
            if (result == IntPtr.Zero)
                throw new OutOfMemoryException("VantrelCodec's " + function + " returned NULL: the library ran out of memory");
            try
            {
                byte[] bytes = new byte[ResultLength(result, function)];
                Marshal.Copy(result, bytes, 0, bytes.Length);
                return bytes;
            }
            finally
            {
                NativeFreeResult(result);
            }
        }

        // The length of a zero-terminated result, found a memory page at a time (a byte at a time through
        // Marshal would take ten times the library's own work on a long text). A read that stays within a
        // page holding a byte of the result cannot fault, even where it passes the terminator.
        private static int ResultLength(IntPtr result, string function)
        {
            const int page = 4096;
            byte[] chunk = new byte[page];
            long start = result.ToInt64();
            long length = 0;
            while (true)
            {
                int size = page - (int)((start + length) & (page - 1));
                Marshal.Copy(new IntPtr(start + length), chunk, 0, size);
                int zero = Array.IndexOf(chunk, (byte)0, 0, size);
                if (zero >= 0)
                    length += zero;
                else
                    length += size;
                if (length > MaxArrayLength)
                    throw new OutOfMemoryException("VantrelCodec's " + function + " result is too long for a byte array");
                if (zero >= 0)
                    return (int)length;
            }
        }
    }
}
