// VantrelCodec for .NET: texts to armoured cipher text and back, through the native library.
//
// Add this file to a project as it is; it needs no unsafe code and no other package, and it builds with
// Mono's mcs as well as with current .NET compilers. The native library loads by the name
// "VantrelCodec": VantrelCodec.dll on Windows (next to the program, or on PATH), libVantrelCodec.so on
// Linux (on LD_LIBRARY_PATH or in a folder the dynamic loader searches; Mono also takes a <dllmap> in
// the program's .config file, .NET a DllImportResolver).
//
// Zero bytes: Encrypt and Decrypt go through the library's zero-terminated interface and refuse them;
// EncryptBytes, DecryptBytes, the byte forms of EncryptMany and DecryptMany and the streams of
// EncryptingStream and DecryptingStream take them as ordinary bytes in texts and keys (in a cipher text
// a zero byte ends the text, as any other character outside Base64 does).
//
// This is a compatibility codec, not modern encryption: every text is enciphered under one key built
// into the library, in ECB mode, with a 56-bit DES structure and no integrity check.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using Microsoft.Win32.SafeHandles;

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

        [DllImport(Library, EntryPoint = "VantrelEncryptBytes", ExactSpelling = true)]
        private static extern IntPtr NativeEncryptBytes(byte[] text, UIntPtr length, out UIntPtr resultLength);

        [DllImport(Library, EntryPoint = "VantrelDecryptBytes", ExactSpelling = true)]
        private static extern IntPtr NativeDecryptBytes(byte[] cipher, UIntPtr length, byte[] key, UIntPtr keyLength,
                                                        out UIntPtr resultLength);

        [DllImport(Library, EntryPoint = "VantrelUtf8ToStored", ExactSpelling = true)]
        private static extern IntPtr NativeUtf8ToStored(byte[] text, UIntPtr length, out UIntPtr resultLength);

        [DllImport(Library, EntryPoint = "VantrelStoredToUtf8", ExactSpelling = true)]
        private static extern IntPtr NativeStoredToUtf8(byte[] text, UIntPtr length, out UIntPtr resultLength);

        [DllImport(Library, EntryPoint = "VantrelEncryptMany", ExactSpelling = true)]
        private static extern int NativeEncryptMany(byte[] data, UIntPtr[] offsets, UIntPtr count,
                                                    out IntPtr resultData, out IntPtr resultOffsets);

        [DllImport(Library, EntryPoint = "VantrelDecryptMany", ExactSpelling = true)]
        private static extern int NativeDecryptMany(byte[] data, UIntPtr[] offsets, UIntPtr count, byte[] key,
                                                    UIntPtr keyLength, out IntPtr resultData, out IntPtr resultOffsets);

        [DllImport(Library, EntryPoint = "VantrelErrorName", ExactSpelling = true)]
        private static extern IntPtr NativeErrorName(int code);

        [DllImport(Library, EntryPoint = "VantrelEncryptStream", ExactSpelling = true)]
        private static extern StreamHandle NativeEncryptStream();

        [DllImport(Library, EntryPoint = "VantrelDecryptStream", ExactSpelling = true)]
        private static extern StreamHandle NativeDecryptStream(byte[] key, UIntPtr keyLength);

        [DllImport(Library, EntryPoint = "VantrelStreamBound", ExactSpelling = true)]
        private static extern UIntPtr NativeStreamBound(StreamHandle stream, UIntPtr length);

        [DllImport(Library, EntryPoint = "VantrelStreamUpdate", ExactSpelling = true)]
        private static extern int NativeStreamUpdate(StreamHandle stream, IntPtr input, UIntPtr length,
                                                     [In, Out] byte[] output, ref UIntPtr outLength);

        [DllImport(Library, EntryPoint = "VantrelStreamFinish", ExactSpelling = true)]
        private static extern int NativeStreamFinish(StreamHandle stream, [In, Out] byte[] output,
                                                     ref UIntPtr outLength);

        [DllImport(Library, EntryPoint = "VantrelStreamFree", ExactSpelling = true)]
        private static extern void NativeStreamFree(IntPtr stream);

        // Error codes of the stream and column functions that the binding tells apart.
        private const int ErrorMemory = -3;
        private const int ErrorPartialBlock = -5;

        // The longest byte array that .NET allows.
        private const int MaxArrayLength = 0x7FFFFFC7;

        private static readonly UTF8Encoding StrictUtf8 = new UTF8Encoding(false, true);

        // Writes a lone surrogate as U+FFFD, a character that stands for nothing in a cipher text, so that
        // every string reads as something.
        private static readonly UTF8Encoding ReplacingUtf8 = new UTF8Encoding(false, false);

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

        /// <summary>Enciphers <paramref name="text"/>, zero bytes included, under the library's built-in
        /// key. Equal to <see cref="Encrypt(byte[])"/> for a text without zero bytes.</summary>
        /// <returns>The armoured cipher text as stored; empty for an empty text.</returns>
        /// <exception cref="ArgumentNullException">text is null.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[] EncryptBytes(byte[] text)
        {
            if (text == null)
                throw new ArgumentNullException("text");
            UIntPtr length;
            IntPtr result = NativeEncryptBytes(text, new UIntPtr((uint)text.Length), out length);
            return TakeResult(result, length, "VantrelEncryptBytes");
        }

        /// <summary>Deciphers the stored cipher text <paramref name="cipher"/> under <paramref name="key"/>,
        /// in which zero bytes are ordinary key bytes.</summary>
        /// <returns>Every deciphered byte, the zero padding of the last block kept:
        /// <see cref="Decrypt(byte[], byte[])"/> returns this cut at its first zero byte. Empty when the
        /// cipher text does not decipher (empty, or not whole blocks) or the key is empty. A zero byte in
        /// the cipher text ends it, as any other character outside Base64 does.</returns>
        /// <exception cref="ArgumentNullException">cipher or key is null.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[] DecryptBytes(byte[] cipher, byte[] key)
        {
            if (cipher == null)
                throw new ArgumentNullException("cipher");
            if (key == null)
                throw new ArgumentNullException("key");
            UIntPtr length;
            IntPtr result = NativeDecryptBytes(cipher, new UIntPtr((uint)cipher.Length), key,
                                               new UIntPtr((uint)key.Length), out length);
            return TakeResult(result, length, "VantrelDecryptBytes");
        }

        /// <summary>Enciphers the UTF-8 bytes of <paramref name="text"/> and returns the cipher text in its
        /// UTF-8 form: the symbols as the characters U+6C15, U+6C18 and U+6C1A, as a host reading the
        /// stored bytes in code page 936 sees them.</summary>
        /// <exception cref="ArgumentNullException">text is null.</exception>
        /// <exception cref="ArgumentException">text holds U+0000 (named with its offset), or a lone
        /// surrogate, which has no UTF-8 form.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string EncryptToString(string text)
        {
            return StringFromStored(Encrypt(Utf8Bytes(text, "text")));
        }

        /// <summary>Deciphers a cipher text held as a string under the UTF-8 bytes of
        /// <paramref name="key"/>, and reads the result as UTF-8. The string is read by the library's rule
        /// for the UTF-8 form, which every host shares: the symbols are U+6C15, U+6C18 and U+6C1A (plain
        /// "+", "/" and "=" read alike), ASCII stays, and every other character, a lone surrogate
        /// included, stands for nothing and is skipped. Returns "" where the byte form returns no
        /// bytes.</summary>
        /// <exception cref="ArgumentNullException">cipher or key is null.</exception>
        /// <exception cref="ArgumentException">a U+0000 in either argument (named with its offset).
        /// </exception>
        /// <exception cref="DecoderFallbackException">the deciphered bytes are not UTF-8: a wrong key, or a
        /// text stored in another encoding, which the byte form returns as it is.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string Decrypt(string cipher, string key)
        {
            if (cipher == null)
                throw new ArgumentNullException("cipher");
            RefuseNulChar(cipher, "cipher");
            byte[] keyBytes = Utf8Bytes(key, "key");
            return StrictUtf8.GetString(Decrypt(StoredFromString(cipher), keyBytes));
        }

        /// <summary>Enciphers every text of <paramref name="texts"/> in one call of the library, whose
        /// cipher works on the blocks of all the texts together: item i is <see cref="EncryptBytes"/> of
        /// texts[i], zero bytes enciphered like any other (<see cref="Encrypt(byte[])"/> of it for a text
        /// without them).</summary>
        /// <returns>The cipher texts as stored, in the order of the texts; empty for an empty list.</returns>
        /// <exception cref="ArgumentNullException">texts or one of its items is null.</exception>
        /// <exception cref="ArgumentException">the texts hold more bytes together than an array can.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[][] EncryptMany(IReadOnlyList<byte[]> texts)
        {
            UIntPtr[] offsets;
            byte[] data = JoinColumn(texts, "texts", out offsets);
            IntPtr resultData, resultOffsets;
            int code = NativeEncryptMany(data, offsets, new UIntPtr((uint)texts.Count), out resultData,
                                         out resultOffsets);
            return TakeColumn(code, resultData, resultOffsets, texts.Count, "VantrelEncryptMany");
        }

        /// <summary>Deciphers every stored cipher text of <paramref name="ciphers"/> under
        /// <paramref name="key"/> (zero bytes are ordinary key bytes) in one call of the library: item i is
        /// <see cref="DecryptBytes"/> of ciphers[i] cut at its first zero byte, which is
        /// <see cref="Decrypt(byte[], byte[])"/> of it for arguments without zero bytes.</summary>
        /// <returns>The texts, in the order of the cipher texts; empty for an empty list.</returns>
        /// <exception cref="ArgumentNullException">ciphers, one of its items, or key is null.</exception>
        /// <exception cref="ArgumentException">the cipher texts hold more bytes together than an array
        /// can.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static byte[][] DecryptMany(IReadOnlyList<byte[]> ciphers, byte[] key)
        {
            if (key == null)
                throw new ArgumentNullException("key");
            UIntPtr[] offsets;
            byte[] data = JoinColumn(ciphers, "ciphers", out offsets);
            return DecryptColumn(data, offsets, key);
        }

        /// <summary>Enciphers the UTF-8 bytes of every text of <paramref name="texts"/> in one call of the
        /// library, and returns the cipher texts in their UTF-8 form: item i is
        /// <see cref="EncryptToString"/> of texts[i]. The cipher texts come to their UTF-8 form in one
        /// further call for the whole list.</summary>
        /// <exception cref="ArgumentNullException">texts or one of its items is null.</exception>
        /// <exception cref="ArgumentException">an item holds U+0000 or a lone surrogate (the message names
        /// the item and the offset), or the texts are too long together for one array.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string[] EncryptManyToStrings(IReadOnlyList<string> texts)
        {
            CheckList(texts, "texts");
            byte[][] utf8 = new byte[texts.Count][];
            for (int i = 0; i < utf8.Length; ++i)
                utf8[i] = Utf8Bytes(texts[i], "texts", i);
            return StringsFromStored(EncryptMany(utf8));
        }

        /// <summary>Deciphers every cipher string of <paramref name="ciphers"/> under the UTF-8 bytes of
        /// <paramref name="key"/> and reads the results as UTF-8: item i is
        /// <see cref="Decrypt(string, string)"/> of ciphers[i]. The strings go through the library's rule
        /// for the UTF-8 form in one call for the whole list, and are deciphered in one more.</summary>
        /// <exception cref="ArgumentNullException">ciphers, one of its items, or key is null.</exception>
        /// <exception cref="ArgumentException">a U+0000 in an item (the message names the item and the
        /// offset) or in the key.</exception>
        /// <exception cref="DecoderFallbackException">a deciphered text is not UTF-8.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static string[] DecryptMany(IReadOnlyList<string> ciphers, string key)
        {
            CheckList(ciphers, "ciphers");
            for (int i = 0; i < ciphers.Count; ++i)
                RefuseNulChar(ciphers[i], "ciphers", i);
            byte[] keyBytes = Utf8Bytes(key, "key");
            UIntPtr[] offsets;
            byte[] stored = StoredColumnFromStrings(ciphers, out offsets);
            byte[][] plain = DecryptColumn(stored, offsets, keyBytes);
            string[] texts = new string[plain.Length];
            for (int i = 0; i < plain.Length; ++i)
                texts[i] = StrictUtf8.GetString(plain[i]);
            return texts;
        }

        /// <summary>A write-only stream that enciphers what is written to it, in pieces split anywhere,
        /// and writes the cipher text to <paramref name="output"/> as it becomes final. Disposing it (or
        /// Close) writes the end; everything written to <paramref name="output"/>, joined, is
        /// <see cref="EncryptBytes"/> of everything written to the stream. Flush flushes
        /// <paramref name="output"/> with what is final so far. Disposing also disposes
        /// <paramref name="output"/> unless <paramref name="leaveOpen"/> is true.</summary>
        /// <exception cref="ArgumentNullException">output is null.</exception>
        /// <exception cref="ArgumentException">output cannot be written.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static Stream EncryptingStream(Stream output, bool leaveOpen = false)
        {
            CheckOutput(output);
            return new CodecStream(NativeEncryptStream(), output, leaveOpen);
        }

        /// <summary>A write-only stream that deciphers the stored cipher text written to it under
        /// <paramref name="key"/> (zero bytes are ordinary key bytes), in pieces split anywhere, and writes
        /// the text to <paramref name="output"/> as it becomes final. Everything written to
        /// <paramref name="output"/>, joined, is <see cref="DecryptBytes"/> of everything written to the
        /// stream, the zero padding kept. Disposing it (or Close) writes the end, and throws
        /// <see cref="InvalidDataException"/> when the cipher text does not make whole blocks: its
        /// one-shot result is then empty, and what was written to <paramref name="output"/> must be
        /// discarded. Flush and <paramref name="leaveOpen"/> are as for <see cref="EncryptingStream"/>.
        /// </summary>
        /// <exception cref="ArgumentNullException">output or key is null.</exception>
        /// <exception cref="ArgumentException">output cannot be written.</exception>
        /// <exception cref="OutOfMemoryException">the library ran out of memory.</exception>
        public static Stream DecryptingStream(Stream output, byte[] key, bool leaveOpen = false)
        {
            CheckOutput(output);
            if (key == null)
                throw new ArgumentNullException("key");
            return new CodecStream(NativeDecryptStream(key, new UIntPtr((uint)key.Length)), output, leaveOpen);
        }

        private static void CheckOutput(Stream output)
        {
            if (output == null)
                throw new ArgumentNullException("output");
            if (!output.CanWrite)
                throw new ArgumentException("output cannot be written", "output");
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

        // The UTF-8 bytes of `text`, which is the argument `name`, or item `item` of it when that is not -1.
        private static byte[] Utf8Bytes(string text, string name, int item = -1)
        {
            if (text == null)
                throw new ArgumentNullException(name, Described(name, item) + " is null");
            RefuseNulChar(text, name, item);
            try
            {
                return StrictUtf8.GetBytes(text);
            }
            catch (EncoderFallbackException e)
            {
                throw new ArgumentException(Described(name, item) + " holds a lone surrogate at offset " + e.Index +
                    ", which has no UTF-8 form", name, e);
            }
        }

        private static void RefuseNulChar(string text, string name, int item = -1)
        {
            if (text == null)
                throw new ArgumentNullException(name, Described(name, item) + " is null");
            int zero = text.IndexOf('\0');
            if (zero >= 0)
                throw new ArgumentException(Described(name, item) + " holds a zero character at offset " + zero +
                    "; the library would cut it there", name);
        }

        // How a message names the argument `name`, or item `item` of it.
        private static string Described(string name, int item)
        {
            return item < 0 ? name : name + "[" + item + "]";
        }

        private static void CheckList<T>(IReadOnlyList<T> items, string name)
        {
            if (items == null)
                throw new ArgumentNullException(name);
        }

        // The column of `items` in the layout of the library's column functions: their bytes one after
        // another in one array, and in `offsets` where each starts, and where the last ends.
        private static byte[] JoinColumn(IReadOnlyList<byte[]> items, string name, out UIntPtr[] offsets)
        {
            CheckList(items, name);
            long total = 0;
            for (int i = 0; i < items.Count; ++i)
            {
                if (items[i] == null)
                    throw new ArgumentNullException(name, Described(name, i) + " is null");
                total += items[i].Length;
            }
            if (total > MaxArrayLength)
                throw new ArgumentException("the items of " + name + " hold more bytes together than an array can: " +
                                            "give them in several lists", name);
            byte[] data = new byte[total];
            offsets = new UIntPtr[items.Count + 1];
            int at = 0;
            for (int i = 0; i < items.Count; ++i)
            {
                Buffer.BlockCopy(items[i], 0, data, at, items[i].Length);
                at += items[i].Length;
                offsets[i + 1] = new UIntPtr((uint)at);
            }
            return data;
        }

        private static byte[][] DecryptColumn(byte[] data, UIntPtr[] offsets, byte[] key)
        {
            int count = offsets.Length - 1;
            IntPtr resultData, resultOffsets;
            int code = NativeDecryptMany(data, offsets, new UIntPtr((uint)count), key, new UIntPtr((uint)key.Length),
                                         out resultData, out resultOffsets);
            return TakeColumn(code, resultData, resultOffsets, count, "VantrelDecryptMany");
        }

        // Copies the `count` items of a column that `function` returned with `code`, and gives both of its
        // buffers back to the library in every case (they are NULL when the code is not 0).
        private static byte[][] TakeColumn(int code, IntPtr data, IntPtr offsets, int count, string function)
        {
            try
            {
                CheckStreamCode(code, function);
                long[] ends = new long[count + 1];
                if (IntPtr.Size == 8)
                {
                    Marshal.Copy(offsets, ends, 0, ends.Length);
                }
                else
                {
                    int[] narrow = new int[ends.Length];
                    Marshal.Copy(offsets, narrow, 0, narrow.Length);
                    for (int i = 0; i < narrow.Length; ++i)
                        ends[i] = (uint)narrow[i];
                }
                byte[][] items = new byte[count][];
                for (int i = 0; i < count; ++i)
                {
                    long length = ends[i + 1] - ends[i];
                    if (length > MaxArrayLength)
                        throw new OutOfMemoryException("VantrelCodec's " + function +
                                                       " result is too long for a byte array");
                    items[i] = new byte[length];
                    Marshal.Copy(new IntPtr(data.ToInt64() + ends[i]), items[i], 0, (int)length);
                }
                return items;
            }
            finally
            {
                NativeFreeResult(data);
                NativeFreeResult(offsets);
            }
        }

        // The stored bytes of cipher strings, as a column (see JoinColumn), by the library's rule for the
        // UTF-8 form in one call: the strings go joined by U+0000, which no item holds, which the rule
        // keeps as a zero byte, and across which no UTF-8 sequence or surrogate pair runs, so that each
        // item converts as it would alone.
        internal static byte[] StoredColumnFromStrings(IReadOnlyList<string> ciphers, out UIntPtr[] offsets)
        {
            offsets = new UIntPtr[ciphers.Count + 1];
            if (ciphers.Count == 0)
                return new byte[0];
            byte[] joined = StoredFromString(string.Join("\0", ciphers));
            byte[] data = new byte[joined.Length - (ciphers.Count - 1)];
            int from = 0, at = 0;
            for (int i = 0; i < ciphers.Count; ++i)
            {
                int end = i + 1 < ciphers.Count ? Array.IndexOf(joined, (byte)0, from) : joined.Length;
                if (end < 0)
                    throw new InvalidOperationException("VantrelCodec's VantrelUtf8ToStored dropped an item's end");
                Buffer.BlockCopy(joined, from, data, at, end - from);
                at += end - from;
                offsets[i + 1] = new UIntPtr((uint)at);
                from = end + 1;
            }
            if (at != data.Length)
                throw new InvalidOperationException("VantrelCodec's VantrelUtf8ToStored gave a zero byte in an item");
            return data;
        }

        // The UTF-8 forms of stored cipher texts, as strings, in one call: the texts go joined by a zero
        // byte, which no cipher text holds and which the conversion keeps, and a cipher text ends with no
        // half of a pair that could take it.
        private static string[] StringsFromStored(byte[][] ciphers)
        {
            if (ciphers.Length == 0)
                return new string[0];
            long total = ciphers.Length - 1;
            foreach (byte[] cipher in ciphers)
                total += cipher.Length;
            if (total > MaxArrayLength)
                throw new OutOfMemoryException("the cipher texts are too long together for one byte array");
            byte[] joined = new byte[total];
            int at = 0;
            foreach (byte[] cipher in ciphers)
            {
                Buffer.BlockCopy(cipher, 0, joined, at, cipher.Length);
                at += cipher.Length + 1;
            }
            string[] strings = StringFromStored(joined).Split('\0');
            if (strings.Length != ciphers.Length)
                throw new InvalidOperationException("VantrelCodec's VantrelStoredToUtf8 changed the items' ends");
            return strings;
        }

        // The stored bytes of a cipher string, by the library's rule for the UTF-8 form.
        internal static byte[] StoredFromString(string cipher)
        {
            byte[] utf8 = ReplacingUtf8.GetBytes(cipher);
            UIntPtr length;
            IntPtr result = NativeUtf8ToStored(utf8, new UIntPtr((uint)utf8.Length), out length);
            return TakeResult(result, length, "VantrelUtf8ToStored");
        }

        // The UTF-8 form of stored cipher bytes, as a string.
        internal static string StringFromStored(byte[] cipher)
        {
            UIntPtr length;
            IntPtr result = NativeStoredToUtf8(cipher, new UIntPtr((uint)cipher.Length), out length);
            return StrictUtf8.GetString(TakeResult(result, length, "VantrelStoredToUtf8"));
        }

        // Copies a result of `length` bytes and gives it back to the library in every case.
        private static byte[] TakeResult(IntPtr result, UIntPtr length, string function)
        {
            if (result == IntPtr.Zero)
                throw new OutOfMemoryException("VantrelCodec's " + function +
                                               " returned NULL: the library ran out of memory");
            try
            {
                if (length.ToUInt64() > MaxArrayLength)
                    throw new OutOfMemoryException("VantrelCodec's " + function +
                                                   " result is too long for a byte array");
                byte[] bytes = new byte[(int)length.ToUInt64()];
                Marshal.Copy(result, bytes, 0, bytes.Length);
                return bytes;
            }
            finally
            {
                NativeFreeResult(result);
            }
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

        // Throws for an error code of a stream or column function: OutOfMemoryException for memory, and
        // InvalidOperationException for codes that only a fault of the binding could cause.
        private static void CheckStreamCode(int code, string function)
        {
            if (code == 0)
                return;
            if (code == ErrorMemory)
                throw new OutOfMemoryException("VantrelCodec's " + function + " ran out of memory");
            throw new InvalidOperationException("VantrelCodec's " + function + " failed: " +
                                                Marshal.PtrToStringAnsi(NativeErrorName(code)));
        }

        // A native stream, released by Dispose or, for a stream that was never disposed, by the finalizer
        // that every SafeHandle has. A call in progress holds a reference, so Dispose on another thread
        // cannot free the stream under it.
        private sealed class StreamHandle : SafeHandleZeroOrMinusOneIsInvalid
        {
            public StreamHandle() : base(true)
            {
            }

            protected override bool ReleaseHandle()
            {
                NativeStreamFree(handle);
                return true;
            }
        }

        // The stream of EncryptingStream and DecryptingStream: each Write goes through the native stream
        // and its output to `output`; Dispose finishes it. A lock keeps two threads out of the native
        // stream at once, which would corrupt it.
        private sealed class CodecStream : Stream
        {
            // The most given to the library at once, which bounds the output buffer whatever a Write holds.
            private const int PieceBytes = 1 << 20;

            private readonly object gate = new object();
            private readonly bool leaveOpen;
            private StreamHandle native;
            private Stream output;
            private byte[] converted = new byte[0];

            public CodecStream(StreamHandle native, Stream output, bool leaveOpen)
            {
                if (native.IsInvalid)
                {
                    native.Dispose();
                    throw new OutOfMemoryException("VantrelCodec could not make a stream: " +
                                                   "the library ran out of memory");
                }
                this.native = native;
                this.output = output;
                this.leaveOpen = leaveOpen;
            }

            public override bool CanRead { get { return false; } }
            public override bool CanSeek { get { return false; } }
            public override bool CanWrite { get { return native != null; } }
            public override long Length { get { throw new NotSupportedException(); } }

            public override long Position
            {
                get { throw new NotSupportedException(); }
                set { throw new NotSupportedException(); }
            }

            public override int Read(byte[] buffer, int offset, int count) { throw new NotSupportedException(); }
            public override long Seek(long offset, SeekOrigin origin) { throw new NotSupportedException(); }
            public override void SetLength(long value) { throw new NotSupportedException(); }

            public override void Write(byte[] buffer, int offset, int count)
            {
                if (buffer == null)
                    throw new ArgumentNullException("buffer");
                if (offset < 0)
                    throw new ArgumentOutOfRangeException("offset");
                if (count < 0)
                    throw new ArgumentOutOfRangeException("count");
                if (buffer.Length - offset < count)
                    throw new ArgumentException("offset and count reach past the end of buffer");
                lock (gate)
                {
                    Live();
                    if (count == 0)
                        return;
                    GCHandle pinned = GCHandle.Alloc(buffer, GCHandleType.Pinned);
                    try
                    {
                        long start = pinned.AddrOfPinnedObject().ToInt64() + offset;
                        for (int done = 0; done < count; done += PieceBytes)
                            Update(new IntPtr(start + done), Math.Min(PieceBytes, count - done));
                    }
                    finally
                    {
                        pinned.Free();
                    }
                }
            }

            public override void Flush()
            {
                lock (gate)
                {
                    Live();
                    output.Flush();
                }
            }

            protected override void Dispose(bool disposing)
            {
                try
                {
                    if (disposing)
                        Finish();
                }
                finally
                {
                    base.Dispose(disposing);
                }
            }

            private void Update(IntPtr piece, int length)
            {
                UIntPtr room = Room(new UIntPtr((uint)length));
                CheckStreamCode(NativeStreamUpdate(native, piece, new UIntPtr((uint)length), converted, ref room),
                                "VantrelStreamUpdate");
                output.Write(converted, 0, (int)room.ToUInt64());
            }

            // Writes the end, then releases the native stream and, unless left open, the output, also
            // when the end cannot be had.
            private void Finish()
            {
                lock (gate)
                {
                    if (native == null)
                        return;
                    try
                    {
                        UIntPtr room = Room(UIntPtr.Zero);
                        int code = NativeStreamFinish(native, converted, ref room);
                        if (code == ErrorPartialBlock)
                            throw new InvalidDataException("the cipher text does not make whole blocks, so it " +
                                                           "deciphers to nothing: discard what was written");
                        CheckStreamCode(code, "VantrelStreamFinish");
                        output.Write(converted, 0, (int)room.ToUInt64());
                        output.Flush();
                    }
                    finally
                    {
                        native.Dispose();
                        native = null;
                        if (!leaveOpen)
                            output.Dispose();
                        output = null;
                    }
                }
            }

            // Makes `converted` hold the room that the next call needs, and returns that room.
            private UIntPtr Room(UIntPtr length)
            {
                ulong bound = NativeStreamBound(native, length).ToUInt64();
                if (bound > MaxArrayLength)
                    throw new OutOfMemoryException("VantrelCodec's stream needs more room than a byte array holds");
                if (converted.Length < (int)bound)
                    converted = new byte[(int)bound];
                return new UIntPtr((uint)converted.Length);
            }

            private void Live()
            {
                if (native == null)
                    throw new ObjectDisposedException(null, "the stream was disposed");
            }
        }
    }
}
