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
#  if defined(VANTREL_CODEC_BUILDING)
#    define VANTREL_API __declspec(dllexport)
#  else
#    define VANTREL_API __declspec(dllimport)
#  endif
#  define VANTREL_CALL __stdcall
#else
#  define VANTREL_API __attribute__((visibility("default")))
#  define VANTREL_CALL
#endif

#ifdef __cplusplus
#  include <string>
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

#ifdef __cplusplus
#  if defined(__clang__)
#    pragma clang diagnostic push
#    pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#  endif
/* Byte-string forms, for C++ callers built with the same toolchain and standard library only: the
 * std::string object itself crosses the boundary. _Encrypt is Encrypt on byte strings (zero bytes in
 * the text are enciphered too). _Decrypt returns the deciphered bytes with their zero padding. Unlike
 * the pointer functions, these let std::bad_alloc and std::length_error through. */
VANTREL_API std::string _Encrypt(const std::string& plain, const std::string& key);
VANTREL_API std::string _Decrypt(const std::string& cipher, const std::string& key);
#  if defined(__clang__)
#    pragma clang diagnostic pop
#  endif
}
#endif

#endif /* VANTREL_CODEC_H */
