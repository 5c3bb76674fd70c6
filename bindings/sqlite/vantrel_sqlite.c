/* The SQLite extension vantrel_sqlite: the library's cipher texts as the SQL functions vantrel_encrypt(x)
 * and vantrel_decrypt(x, key). A BLOB holds a cipher text's stored bytes; a TEXT holds its UTF-8 form,
 * whose symbols are the characters U+6C15, U+6C18 and U+6C1A. The library's results go to SQLite as
 * they are, with FreeResult as their destructor, so a row costs no copy. */
#include <stddef.h>
#include <string.h>

#include <sqlite3ext.h>

#include "VantrelCodec.h"

SQLITE_EXTENSION_INIT1

#if defined(_WIN32)
#define VANTREL_SQLITE_ENTRY __declspec(dllexport)
#else
#define VANTREL_SQLITE_ENTRY __attribute__((visibility("default")))
#endif

/* SQLite finds the entry point by the file's name, vantrel_sqlite. */
VANTREL_SQLITE_ENTRY int sqlite3_vantrelsqlite_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api);

/* FreeResult with the signature of SQLite's destructors. */
static void ReleaseResult(void* result) { FreeResult(result); }

/* True when the `length` bytes at `text` are well-formed UTF-8: no overlong form, no surrogate, nothing
 * above U+10FFFF. */
static int IsUtf8(const unsigned char* text, size_t length) {
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = text[i];
        size_t more;
        unsigned char low = 0x80, high = 0xBF; /* the range of the first continuation byte */
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        if (length - i - 1 < more || text[i + 1] < low || text[i + 1] > high) return 0;
        for (size_t k = 2; k <= more; ++k) {
            if (text[i + k] < 0x80 || text[i + k] > 0xBF) return 0;
        }
        i += more + 1;
    }
    return 1;
}

/* Hands the library's `result` of `length` bytes to SQLite as a BLOB or as UTF-8 TEXT; SQLite releases
 * it. A NULL result means that memory ran out. */
static void ReturnResult(sqlite3_context* context, char* result, size_t length, int asText) {
    if (result == NULL) {
        sqlite3_result_error_nomem(context);
    } else if (asText) {
        sqlite3_result_text64(context, result, length, ReleaseResult, SQLITE_UTF8);
    } else {
        sqlite3_result_blob64(context, result, length, ReleaseResult);
    }
}

/* Sets *bytes and *length to the bytes of `value` of type `type`: a BLOB's own, or those of its text in
 * UTF-8 for any other type. False when memory ran out. */
static int ValueBytes(sqlite3_value* value, int type, const void** bytes, size_t* length) {
    if (type == SQLITE_BLOB) {
        *bytes = sqlite3_value_blob(value); /* NULL for an empty BLOB, which the library takes */
    } else {
        *bytes = sqlite3_value_text(value);
        if (*bytes == NULL) return 0;
    }
    *length = (size_t)sqlite3_value_bytes(value);
    return 1;
}

static void SqlEncrypt(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    const int type = sqlite3_value_type(arguments[0]);
    size_t plainLength = 0, storedLength = 0, length = 0;
    const void* plain;
    char* stored;
    char* cipher;
    (void)argumentCount;

    if (type == SQLITE_NULL) return;
    if (!ValueBytes(arguments[0], type, &plain, &plainLength)) {
        sqlite3_result_error_nomem(context);
        return;
    }
    stored = VantrelEncryptBytes(plain, plainLength, &storedLength);
    if (type == SQLITE_BLOB || stored == NULL) {
        ReturnResult(context, stored, storedLength, 0);
        return;
    }
    cipher = VantrelStoredToUtf8(stored, storedLength, &length);
    FreeResult(stored);
    ReturnResult(context, cipher, length, 1);
}

static void SqlDecrypt(sqlite3_context* context, int argumentCount, sqlite3_value** arguments) {
    const int type = sqlite3_value_type(arguments[0]);
    const int keyType = sqlite3_value_type(arguments[1]);
    const int asText = type != SQLITE_BLOB;
    size_t cipherLength = 0, keyLength = 0, length = 0;
    const void* cipher;
    const void* key;
    char* converted = NULL;
    char* plain;
    const char* zero;
    (void)argumentCount;

    if (type == SQLITE_NULL || keyType == SQLITE_NULL) return;
    if (!ValueBytes(arguments[0], type, &cipher, &cipherLength) ||
        !ValueBytes(arguments[1], keyType, &key, &keyLength)) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (asText) {
        converted = VantrelUtf8ToStored(cipher, cipherLength, &cipherLength);
        if (converted == NULL) {
            sqlite3_result_error_nomem(context);
            return;
        }
        cipher = converted;
    }
    plain = VantrelDecryptBytes(cipher, cipherLength, key, keyLength, &length);
    FreeResult(converted);
    /* Decrypt's result: up to the first zero byte, which drops the padding. */
    if (plain != NULL && (zero = memchr(plain, 0, length)) != NULL) length = (size_t)(zero - plain);
    if (plain != NULL && asText && !IsUtf8((const unsigned char*)plain, length)) {
        FreeResult(plain);
        sqlite3_result_error(context,
                             "vantrel_decrypt: the deciphered bytes are not UTF-8, which a TEXT result must be; "
                             "give the cipher text's stored bytes as a BLOB to get them as a BLOB",
                             -1);
        return;
    }
    ReturnResult(context, plain, length, asText);
}

int sqlite3_vantrelsqlite_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int status;
    (void)errorMessage;

    SQLITE_EXTENSION_INIT2(api);
    status = sqlite3_create_function(db, "vantrel_encrypt", 1, flags, NULL, SqlEncrypt, NULL, NULL);
    if (status == SQLITE_OK) {
        status = sqlite3_create_function(db, "vantrel_decrypt", 2, flags, NULL, SqlDecrypt, NULL, NULL);
    }
    return status;
}
