"""Encryptor, Decryptor and the file functions over the real shared library (VANTREL_CODEC_LIBRARY): for
any split of any input, damaged cipher texts included, the joined output equals the one-shot result."""
import gc
import io
import random
import threading
import unittest
from unittest import mock

import vantrel_codec
from test_vantrel_codec import KEY, RecordingLibrary

MIB = 1 << 20
BASE64 = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="
# What a damaged cipher text is likely to hold: Base64, the symbols' bytes, line ends, a CJK pair.
LIKELY = BASE64 + b"\xeb\xad\xae\xb0\r\n\xd6\xd0"


def random_cuts(rng, size, largest):
    """Ascending places to cut `size` bytes: pieces from one byte to `largest`, their lengths spread
    evenly over the orders of magnitude, so that a split holds both tiny and large pieces."""
    cuts, at = [], 0
    while True:
        at += max(1, int(largest ** rng.random()))
        if at >= size:
            return cuts
        cuts.append(at)


def pieces(data, cuts):
    """`data` cut at `cuts`, as bytes, bytearray and memoryview in turn."""
    kinds = (bytes, bytearray, lambda piece: memoryview(bytes(piece)))
    ends = cuts + [len(data)]
    return [kinds[i % 3](data[start:end]) for i, (start, end) in enumerate(zip([0] + cuts, ends))]


def streamed(stream, data, cuts):
    with stream:
        return b"".join(stream.update(piece) for piece in pieces(data, cuts)) + stream.finalize()


def damaged(rng, cipher, max_edits):
    """`cipher` with up to `max_edits` bytes changed, inserted or removed, mostly from LIKELY."""
    cipher = bytearray(cipher)
    for _ in range(rng.randint(0, max_edits)):
        if not cipher:
            break
        at = rng.randrange(len(cipher))
        byte = LIKELY[rng.randrange(len(LIKELY))] if rng.randrange(4) else rng.randrange(256)
        edit = rng.randrange(3)
        if edit == 0:
            cipher[at] = byte
        elif edit == 1:
            cipher.insert(at, byte)
        else:
            del cipher[at]
    return bytes(cipher)


def texts(rng):
    """Texts of the lengths where blocks and Base64 groups meet, zero bytes among them, and large ones."""
    small = [rng.randbytes(n) for n in (0, 1, 7, 8, 9, 23, 24, 25, 47, 48, 1000)]
    return small + [b"\0" * 100, rng.randbytes(100_000), rng.randbytes(5 * MIB + 13)]


def splits(rng, size):
    """Splits of `size` bytes: one piece, pieces of one byte up to a few MiB, and for shorter inputs
    pieces of a few bytes and every byte alone."""
    found = [[], random_cuts(rng, size, 4 * MIB)]
    if size <= 100_000:
        found.append(random_cuts(rng, size, 64))
    if size <= 100:
        found.append(list(range(1, size)))
    return found


class EncryptorTest(unittest.TestCase):
    def test_any_split_gives_the_one_shot_result(self):
        rng = random.Random(41)
        for text in texts(rng):
            expected = vantrel_codec.encrypt_bytes(text)
            for cuts in splits(rng, len(text)):
                with self.subTest(length=len(text), pieces=len(cuts) + 1):
                    self.assertEqual(streamed(vantrel_codec.Encryptor(), text, cuts), expected)

    def test_buffers_of_other_shapes_are_their_bytes(self):
        import array
        numbers = array.array("i", range(1000))
        with vantrel_codec.Encryptor() as encryptor:
            strided = memoryview(bytearray(numbers.tobytes()))[::2]  # writable, but not contiguous
            got = encryptor.update(numbers) + encryptor.update(strided) + encryptor.finalize()
        self.assertEqual(got, vantrel_codec.encrypt_bytes(numbers.tobytes() + numbers.tobytes()[::2]))

    def test_str_is_refused(self):
        with vantrel_codec.Encryptor() as encryptor:
            with self.assertRaises(TypeError):
                encryptor.update("text")


class DecryptorTest(unittest.TestCase):
    def check(self, cipher, key, cuts):
        """The split against decrypt_bytes(): equal, or ValueError where the one-shot result is empty.
        Returns whether finalize() raised."""
        expected = vantrel_codec.decrypt_bytes(cipher, key)
        try:
            got = streamed(vantrel_codec.Decryptor(key), cipher, cuts)
        except ValueError:
            self.assertEqual(expected, b"", "only a cipher text that deciphers to nothing ends in a partial block")
            return True
        self.assertEqual(got, expected)
        return False

    def test_any_split_of_whole_and_damaged_cipher_texts_gives_the_one_shot_result(self):
        rng = random.Random(43)
        for text in texts(rng):
            cipher = vantrel_codec.encrypt_bytes(text)
            for version in (cipher, damaged(rng, cipher, 3), damaged(rng, cipher, 12)):
                for cuts in splits(rng, len(version)):
                    with self.subTest(length=len(version), pieces=len(cuts) + 1):
                        self.check(version, KEY, cuts)

    def test_keys(self):
        rng = random.Random(47)
        cipher = vantrel_codec.encrypt_bytes(rng.randbytes(3000))
        for key in (KEY, b"mole52KW\0tail", b"mo\0e52KW", b"wrong key", b"x"):
            with self.subTest(key=key):
                self.check(cipher, key, random_cuts(rng, len(cipher), 100))

    def test_partial_block_raises_value_error_at_finalize(self):
        cipher = vantrel_codec.encrypt_bytes(b"twenty-four bytes long!!")  # 32 characters, no padding
        cases = [
            (b"QUJD", "three bytes"),
            (cipher[:-4], "a whole cipher text cut by three bytes"),
            (cipher + b"QUJD", "three bytes after whole blocks"),
        ]
        for text, why in cases:
            with self.subTest(why):
                decryptor = vantrel_codec.Decryptor(KEY)
                written = decryptor.update(text)
                with self.assertRaisesRegex(ValueError, "whole blocks"):
                    decryptor.finalize()
                self.assertEqual(vantrel_codec.decrypt_bytes(text, KEY), b"")
                if len(text) > 8:
                    self.assertTrue(written, "the whole blocks before were written, to be discarded")

    def test_an_empty_key_deciphers_nothing_without_an_error(self):
        with vantrel_codec.Decryptor(b"") as decryptor:
            self.assertEqual(decryptor.update(b"QUJD") + decryptor.finalize(), b"")


class ShortReads(io.RawIOBase):
    """A binary source that gives at most a random number of bytes per read, as pipes and sockets do,
    and notes each size asked for and how much `dst` held then."""

    def __init__(self, data, rng, dst=None):
        self.data, self.rng, self.dst, self.at = data, rng, dst, 0
        self.asked, self.output_before = [], []

    def readable(self):
        return True

    def readinto(self, buffer):
        self.asked.append(len(buffer))
        if self.dst is not None:
            self.output_before.append(self.dst.tell())
        size = min(len(buffer), self.rng.randint(1, max(1, len(buffer))), len(self.data) - self.at)
        buffer[:size] = self.data[self.at:self.at + size]
        self.at += size
        return size


class ShortWrites(io.RawIOBase):
    """A binary sink that takes at most a random number of bytes per write."""

    def __init__(self, rng):
        self.rng, self.data = rng, bytearray()

    def writable(self):
        return True

    def write(self, buffer):
        size = min(len(buffer), self.rng.randint(0, 4 * MIB))
        self.data += bytes(buffer[:size])
        return size


class FileFunctionsTest(unittest.TestCase):
    def test_files_give_the_one_shot_results_whatever_the_reads_and_writes(self):
        rng = random.Random(53)
        for text in texts(rng):
            cipher = vantrel_codec.encrypt_bytes(text)
            with self.subTest(length=len(text)):
                dst = ShortWrites(rng)
                self.assertEqual(vantrel_codec.encrypt_file(ShortReads(text, rng), dst), len(cipher))
                self.assertEqual(bytes(dst.data), cipher)
            for version in (cipher, damaged(rng, cipher, 6)):
                expected = vantrel_codec.decrypt_bytes(version, KEY)
                with self.subTest(length=len(version), expected=len(expected)):
                    dst = ShortWrites(rng)
                    try:
                        written = vantrel_codec.decrypt_file(ShortReads(version, rng), dst, KEY)
                    except ValueError:
                        self.assertEqual(expected, b"")
                    else:
                        self.assertEqual(bytes(dst.data), expected)
                        self.assertEqual(written, len(expected))

    def test_buffered_files_from_where_they_stand(self):
        text = b"header|" + bytes(range(256)) * 100
        src = io.BufferedReader(io.BytesIO(text))
        src.read(7)
        dst = io.BytesIO()
        vantrel_codec.encrypt_file(src, dst)
        self.assertEqual(dst.getvalue(), vantrel_codec.encrypt_bytes(text[7:]))
        plain = io.BytesIO()
        vantrel_codec.decrypt_file(io.BytesIO(dst.getvalue()), plain, KEY)
        self.assertEqual(plain.getvalue(), vantrel_codec.decrypt_bytes(dst.getvalue(), KEY))

    def test_output_is_written_while_the_input_is_read(self):
        rng = random.Random(59)
        text = rng.randbytes(6 * MIB)
        for name, call, data in (("encrypt_file", vantrel_codec.encrypt_file, text),
                                 ("decrypt_file", lambda s, d: vantrel_codec.decrypt_file(s, d, KEY),
                                  vantrel_codec.encrypt_bytes(text))):
            with self.subTest(name):
                dst = io.BytesIO()
                src = ShortReads(data, random.Random(1), dst)
                call(io.BufferedReader(src, buffer_size=8192), dst)
                self.assertLessEqual(max(src.asked), 2 * MIB, "no read asks for the whole input")
                self.assertGreater(src.output_before[len(src.output_before) // 2], 0,
                                   "output written before half the input was read")

    def test_partial_block_raises_value_error(self):
        with self.assertRaisesRegex(ValueError, "whole blocks"):
            vantrel_codec.decrypt_file(io.BytesIO(b"QUJD"), io.BytesIO(), KEY)

    def test_a_text_mode_source_is_refused(self):
        with self.assertRaises(TypeError):
            vantrel_codec.encrypt_file(io.StringIO("text"), io.BytesIO())


class LifetimeTest(unittest.TestCase):
    def recording(self):
        recorder = RecordingLibrary(vantrel_codec._library())
        patch = mock.patch.object(vantrel_codec, "_loaded", recorder)
        patch.start()
        self.addCleanup(patch.stop)
        return recorder

    def test_every_way_of_ending_releases_the_native_stream_once(self):
        recorder = self.recording()
        vantrel_codec.Encryptor().finalize()
        with vantrel_codec.Decryptor(KEY) as decryptor:
            decryptor.update(b"QUJD")
        decryptor.close()
        with self.assertRaises(ZeroDivisionError):
            with vantrel_codec.Encryptor() as encryptor:
                encryptor.update(b"text")
                1 / 0
        with self.assertRaises(ValueError):
            vantrel_codec.decrypt_file(io.BytesIO(b"QUJD"), io.BytesIO(), KEY)
        encryptor = vantrel_codec.Encryptor()
        encryptor.update(b"abandoned")
        del encryptor
        gc.collect()
        self.assertEqual(len(recorder.streams), 5)
        self.assertEqual(recorder.streams_freed, recorder.streams)

    def test_calls_after_the_end_raise_already_finalized(self):
        finished = vantrel_codec.Encryptor()
        finished.finalize()
        with vantrel_codec.Decryptor(KEY) as closed:
            pass
        failed = vantrel_codec.Decryptor(KEY)
        with self.assertRaises(ValueError):
            failed.update(b"QUJD") + failed.finalize()
        for name, stream in (("finalized", finished), ("closed", closed), ("finalize raised", failed)):
            for call in (lambda: stream.update(b"a"), stream.finalize):
                with self.subTest(name):
                    with self.assertRaisesRegex(vantrel_codec.AlreadyFinalized, "finalized or closed"):
                        call()
        self.assertTrue(issubclass(vantrel_codec.AlreadyFinalized, ValueError))

    def test_streams_on_several_threads_at_once(self):
        rng = random.Random(61)
        data = [rng.randbytes(rng.randint(1, 200_000)) for _ in range(8)]
        expected = [vantrel_codec.encrypt_bytes(text) for text in data]
        results = [None] * len(data)

        def work(index):
            cuts = random_cuts(random.Random(index), len(data[index]), 20_000)
            results[index] = streamed(vantrel_codec.Encryptor(), data[index], cuts)

        threads = [threading.Thread(target=work, args=(i,)) for i in range(len(data))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for index, (got, wanted) in enumerate(zip(results, expected)):
            self.assertEqual(got, wanted, f"thread {index}")  # bytes by bytes: a list would be diffed slowly


if __name__ == "__main__":
    unittest.main()
