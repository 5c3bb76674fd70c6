/* VantrelCodec: texts to armoured cipher text and back, in an existing cipher-text format.
 *
 * This is a compatibility codec, not modern encryption: every text is enciphered under one key built
 * into the library, in ECB mode, with a 56-bit DES structure and no integrity check.
 *
 * Ownership: Encrypt and Decrypt return a new zero-terminated buffer that belongs to the caller.
 * Release it with FreeResult, from any language, or with what the platform's hosts use: on Windows
 * the buffer comes from the process heap, so HeapFree(GetProcessHeap(), 0, p) and CoTaskMemFree (.NET's
 * default for a string result) release it too; elsewhere it comes from malloc, so free() does. The
 * buffer is about as large as the result, whatever the size of the argument. They return NULL only
 * when memory runs out; they never throw.
 *
 * The armoured cipher text holds no zero byte, but its three two-byte symbols (0xEB 0xAD, 0xEB 0xAE,
 * 0xEB 0xB0) make it neither ASCII nor UTF-8: pass it on as bytes, without converting it.
 */
#ifndef VANTREL_CODEC_H
#define VANTREL_CODEC_H

#if defined(_WIN32)
#if defined(VANTREL_CODEC_BUILDING)
#define VANTREL_API __declspec(dllexport)
#else
#define VANTREL_API __declspec(dllimport)
#endif
#define VANTREL_CALL __stdcall
#else
#define VANTREL_API __attribute__((visibility("default")))
#define VANTREL_CALL
#endif

#include <stddef.h>

#ifdef __cplusplus
#include <string>
extern "C" {
#endif

/* Enciphers the zero-terminated `plain` (it ends at its first zero byte) under the built-in key and
 * returns the armoured cipher text. `key` is not read: every cipher text is made under the built-in
 * key. An empty or NULL text gives an empty string. */
VANTREL_API char* VANTREL_CALL Encrypt(const char* plain, const char* key);

/* Deciphers the armoured `cipher` under `key` and returns the plain text, cut at its first zero byte
 * (which drops the zero padding). The text of a cipher text made by Encrypt comes back only under a key
 * whose first eight bytes match "mole52KW" in their seven low bits. A wrong key is not detected: it
 * gives other bytes. An empty or NULL cipher text or key, or a cipher text that is not a whole number
 * of blocks, gives an empty string. */
VANTREL_API char* VANTREL_CALL Decrypt(const char* cipher, const char* key);

/* Releases a buffer returned by Encrypt or Decrypt (HeapFree on the process heap on Windows, free()
 * elsewhere). NULL is accepted and ignored. */
VANTREL_API void VANTREL_CALL FreeResult(char* result);

/* ---- Bytes of any length, one-shot and in pieces ----------------------------------------------------
 *
 * Lengths are counted: zero bytes are ordinary bytes everywhere, in texts, cipher texts and keys. A
 * NULL pointer with a length of 0 is an empty input. Every function is safe on any input and never
 * throws. Results of the one-shot functions are released with FreeResult; each ends with a zero byte
 * that *resultLength does not count, so that a result that holds no zero byte is also a C string. */

/* Error codes: the functions that return int give 0 or one of these. */
#define VANTREL_ERROR_ROOM (-1)     /* *outLength was less than VantrelStreamBound: nothing consumed */
#define VANTREL_ERROR_NULL (-2)     /* a NULL pointer where one is needed: nothing consumed */
#define VANTREL_ERROR_MEMORY (-3)   /* memory ran out */
#define VANTREL_ERROR_FINISHED (-4) /* the stream was finished already */
#define VANTREL_ERROR_PARTIAL_BLOCK \
    (-5)                           /* Finish: the characters kept do not make whole blocks, so the
                                          * one-shot result is empty: discard what the stream wrote */
#define VANTREL_ERROR_OFFSETS (-6) /* the offsets of a column are not ascending */

/* A short text naming `code` ("ok" for 0); never NULL, also for codes that are not listed above. */
VANTREL_API const char* VANTREL_CALL VantrelErrorName(int code);

/* Enciphers the `length` bytes at `text` under the built-in key and returns the armoured cipher text,
 * its length in *resultLength (when resultLength is not NULL). NULL only when memory runs out. */
VANTREL_API char* VANTREL_CALL VantrelEncryptBytes(const void* text, size_t length, size_t* resultLength);

/* Deciphers the `length` bytes of armoured text at `cipher` under the `keyLength` bytes at `key` and
 * returns every deciphered byte, the zero padding of the last block kept: Decrypt's result is this one
 * cut at its first zero byte. Empty for an empty text or key, or a text whose characters do not make
 * whole blocks. NULL only when memory runs out. */
VANTREL_API char* VANTREL_CALL VantrelDecryptBytes(const void* cipher, size_t length, const void* key, size_t keyLength,
                                                   size_t* resultLength);

/* The UTF-8 form of a cipher text, as UTF-8 pages, terminals and string types carry it: the symbols are
 * the characters U+6C15, U+6C18 and U+6C1A. VantrelUtf8ToStored reads every other character outside
 * ASCII as a host that stores texts in code page 936 does: as two bytes that stand for nothing, which
 * deciphering skips. Bytes that are no well-formed UTF-8 are kept as they are, so that stored bytes
 * pass unchanged. VantrelStoredToUtf8 writes a pair that is no symbol as U+FFFD. */
VANTREL_API char* VANTREL_CALL VantrelUtf8ToStored(const void* text, size_t length, size_t* resultLength);
VANTREL_API char* VANTREL_CALL VantrelStoredToUtf8(const void* text, size_t length, size_t* resultLength);

/* Streams: the same conversions on input that arrives in pieces split anywhere, with output that is
 * written as it becomes final. The outputs of all calls, joined, equal the one-shot result of the
 * joined input. A stream is used by one thread at a time; different streams are independent.
 *
 *   VantrelStream* s = VantrelEncryptStream();
 *   for each piece:  room = VantrelStreamBound(s, n); VantrelStreamUpdate(s, piece, n, out, &room);
 *   at the end:      room = VantrelStreamBound(s, 0); VantrelStreamFinish(s, out, &room);
 *   VantrelStreamFree(s);
 *
 * *outLength holds the room at `out` on the way in and the bytes written on the way out. Each call
 * needs room of at least VantrelStreamBound(stream, length) (length 0 for Finish); with less it fails
 * with VANTREL_ERROR_ROOM and consumes nothing. After Finish, Update and Finish fail with
 * VANTREL_ERROR_FINISHED. The constructors return NULL only when memory runs out. */
typedef struct VantrelStream VantrelStream;
VANTREL_API VantrelStream* VANTREL_CALL VantrelEncryptStream(void);
VANTREL_API VantrelStream* VANTREL_CALL VantrelDecryptStream(const void* key, size_t keyLength);
VANTREL_API VantrelStream* VANTREL_CALL VantrelUtf8ToStoredStream(void);
VANTREL_API VantrelStream* VANTREL_CALL VantrelStoredToUtf8Stream(void);

/* Room that always suffices for the next Update of `length` bytes, or for Finish with length 0. */
VANTREL_API size_t VANTREL_CALL VantrelStreamBound(const VantrelStream* stream, size_t length);

VANTREL_API int VANTREL_CALL VantrelStreamUpdate(VantrelStream* stream, const void* in, size_t length, void* out,
                                                 size_t* outLength);
VANTREL_API int VANTREL_CALL VantrelStreamFinish(VantrelStream* stream, void* out, size_t* outLength);

/* Lets an enciphering or deciphering stream share the work of an Update of a MiB or more among up to
 * `workers` threads (64 at the most), the caller's among them; 0 or 1 (the default) keeps every call
 * on the caller's thread. The output is the same whatever the count. The stream starts its threads at
 * the first such Update and keeps them until VantrelStreamFree; between Updates they wait, busy, for
 * about 2 ms before they sleep, so that a host feeding pieces back to back does not wait for them to
 * wake. */
VANTREL_API int VANTREL_CALL VantrelStreamSetWorkers(VantrelStream* stream, unsigned workers);

/* Releases a stream, finished or not; NULL is accepted and ignored. */
VANTREL_API void VANTREL_CALL VantrelStreamFree(VantrelStream* stream);

/* ---- Many texts in one call ---------------------------------------------------------------------------
 *
 * A column of texts in the layout of Apache Arrow's binary columns: one buffer `data` and count + 1
 * ascending offsets, text i being data[offsets[i] .. offsets[i+1]) (offsets[0] need not be 0). The
 * results come back the same way: *resultData holds the items one after another (and a zero byte
 * after the last, not counted), *resultOffsets count + 1 offsets into it, starting at 0. Release both
 * with FreeResult. The blocks of all the texts go through the cipher together, which is what makes a
 * column of short texts fast. Returns 0, or VANTREL_ERROR_NULL, VANTREL_ERROR_OFFSETS or
 * VANTREL_ERROR_MEMORY, and then sets both results to NULL. `data` may be NULL when every text is
 * empty, and `offsets` when count is 0. */

/* Item i is VantrelEncryptBytes of text i. */
VANTREL_API int VANTREL_CALL VantrelEncryptMany(const void* data, const size_t* offsets, size_t count,
                                                char** resultData, size_t** resultOffsets);

/* Item i is Decrypt of cipher text i under the `keyLength` bytes at `key`: the deciphered text up to
 * its first zero byte, as a column of stored texts wants. */
VANTREL_API int VANTREL_CALL VantrelDecryptMany(const void* data, const size_t* offsets, size_t count, const void* key,
                                                size_t keyLength, char** resultData, size_t** resultOffsets);

/* ---- Inspecting and repairing damaged cipher texts --------------------------------------------------
 *
 * Stored cipher texts pass through other systems, which damage them in known ways. These name the
 * damage, where it is, and whether a repair is certain; a repair is made only when it is. `key` may be
 * NULL (or keyLength 0): with a key, lost symbols are restored where exactly one choice deciphers to
 * text, and the padding of what the text deciphers to is checked. The kinds:
 *   utf8-symbols    the symbols as the UTF-8 of U+6C15, U+6C18, U+6C1A: turned back into stored bytes
 *   latin1-symbols  the symbols' bytes read as Windows-1252 or Latin-1 and written as UTF-8: undone
 *   lost-symbols    a symbol became "?" or U+FFFD: restored only with a key, when one choice reads as text
 *   stray-bytes     bytes the reading drops (pairs that stand for nothing, bytes after the last
 *                   character) and blanks and line ends, which a repair leaves out (joining lines)
 *   early-stop      a stop with characters after it, which the reading ignores: not repaired
 *   partial-block   the characters kept do not make whole blocks (length: bytes missing): not repaired
 *   bad-padding     with a key, the deciphered bytes hold a zero followed by another byte: not repaired
 * Statuses: 0 clean (no problem), 1 repairable (every problem has a certain repair), 2 damaged. */

/* One line of JSON: {"status":"clean|repairable|damaged","changes":false,"problems":[{"kind":"...",
 * "offset":N[,"length":N][,"candidates":["+/",...]]},...]}. "changes" tells whether the repair changes
 * what the text deciphers to; offsets count bytes of the text (for bad-padding, of the deciphered
 * bytes). Released with FreeResult; NULL only when memory runs out. */
VANTREL_API char* VANTREL_CALL VantrelInspect(const void* text, size_t length, const void* key, size_t keyLength,
                                              size_t* resultLength);

/* The text repaired when it is repairable, else the text itself, unchanged; its status in *status
 * (when status is not NULL). Released with FreeResult; NULL only when memory runs out. */
VANTREL_API char* VANTREL_CALL VantrelRepair(const void* text, size_t length, const void* key, size_t keyLength,
                                             size_t* resultLength, int* status);

/* The same for a column of texts, as VantrelEncryptMany lays them out: item i is VantrelInspect's JSON
 * for text i, or VantrelRepair's text, whose status goes to (*resultStatuses)[i] (one byte each,
 * released with FreeResult; resultStatuses may be NULL). */
VANTREL_API int VANTREL_CALL VantrelInspectMany(const void* data, const size_t* offsets, size_t count, const void* key,
                                                size_t keyLength, char** resultData, size_t** resultOffsets);
VANTREL_API int VANTREL_CALL VantrelRepairMany(const void* data, const size_t* offsets, size_t count, const void* key,
                                               size_t keyLength, char** resultData, size_t** resultOffsets,
                                               unsigned char** resultStatuses);

#ifdef __cplusplus
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
/* Byte-string forms, for C++ callers built with the same toolchain and standard library only: the
 * std::string object itself crosses the boundary. _Encrypt is Encrypt on byte strings (zero bytes in
 * the text are enciphered too). _Decrypt returns the deciphered bytes with their zero padding. Unlike
 * the pointer functions, these let std::bad_alloc and std::length_error through. */
VANTREL_API std::string _Encrypt(const std::string& plain, const std::string& key);
VANTREL_API std::string _Decrypt(const std::string& cipher, const std::string& key);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
}
#endif

#endif /* VANTREL_CODEC_H */
