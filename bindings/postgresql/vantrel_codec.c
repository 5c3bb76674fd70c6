/* The extension vantrel_codec: the library's cipher texts as SQL functions (vantrel_codec--1.0.sql
 * declares them).
 *
 * The library's results come from malloc, not from a memory context, so each function releases them
 * itself. An ereport leaves a function by longjmp and would leak whatever it still holds: nothing may
 * raise an error while a result of the library is held, which is why copying one into a varlena asks
 * palloc to return NULL rather than raise. Declarations open their blocks, as PostgreSQL's warning
 * flags want. */
#include "postgres.h"

#include <string.h>

#include "fmgr.h"
#include "mb/pg_wchar.h"
#include "utils/memutils.h"

#include "VantrelCodec.h"

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(vantrel_encrypt_bytea);
PG_FUNCTION_INFO_V1(vantrel_decrypt_bytea);
PG_FUNCTION_INFO_V1(vantrel_encrypt_text);
PG_FUNCTION_INFO_V1(vantrel_decrypt_text);

static void ReportOutOfMemory(void) { ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory"))); }

/* A new varlena in the current memory context holding the `length` bytes of the library's `result`,
 * which it releases, also when it raises an error. A NULL result raises "out of memory". */
static struct varlena* TakeResult(char* result, size_t length) {
    struct varlena* value;

    if (result == NULL) ReportOutOfMemory();
    if (length > MaxAllocSize - VARHDRSZ) {
        FreeResult(result);
        ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                        errmsg("the result of %zu bytes is larger than a value may be", length)));
    }
    value = palloc_extended(length + VARHDRSZ, MCXT_ALLOC_NO_OOM);
    if (value == NULL) {
        FreeResult(result);
        ReportOutOfMemory();
    }
    SET_VARSIZE(value, length + VARHDRSZ);
    memcpy(VARDATA(value), result, length);
    FreeResult(result);
    return value;
}

/* Raises an error naming `function` unless the database is in UTF-8: the text forms carry the symbols
 * as UTF-8 characters, and their results must be valid in the database's encoding. */
static void RequireUtf8Database(const char* function) {
    if (GetDatabaseEncoding() == PG_UTF8) return;
    ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
                    errmsg("%s needs a database in UTF8, and this one is in %s", function, GetDatabaseEncodingName()),
                    errhint("The bytea forms take and give the stored bytes in any database.")));
}

/* Deciphers `length` stored bytes under `key` and cuts the result at its first zero byte, as the
 * library's Decrypt does; sets *resultLength. NULL only when memory ran out. */
static char* DecryptStored(const char* cipher, size_t length, const text* key, size_t* resultLength) {
    char* plain = VantrelDecryptBytes(cipher, length, VARDATA_ANY(key), VARSIZE_ANY_EXHDR(key), resultLength);
    const char* zero;

    if (plain == NULL) return NULL;
    zero = memchr(plain, 0, *resultLength);
    if (zero != NULL) *resultLength = (size_t)(zero - plain);
    return plain;
}

Datum vantrel_encrypt_bytea(PG_FUNCTION_ARGS) {
    bytea* plain = PG_GETARG_BYTEA_PP(0);
    size_t length = 0;
    char* cipher = VantrelEncryptBytes(VARDATA_ANY(plain), VARSIZE_ANY_EXHDR(plain), &length);

    PG_RETURN_BYTEA_P(TakeResult(cipher, length));
}

Datum vantrel_decrypt_bytea(PG_FUNCTION_ARGS) {
    bytea* cipher = PG_GETARG_BYTEA_PP(0);
    text* key = PG_GETARG_TEXT_PP(1);
    size_t length = 0;
    char* plain = DecryptStored(VARDATA_ANY(cipher), VARSIZE_ANY_EXHDR(cipher), key, &length);

    PG_RETURN_BYTEA_P(TakeResult(plain, length));
}

Datum vantrel_encrypt_text(PG_FUNCTION_ARGS) {
    text* plain;
    size_t storedLength = 0;
    size_t length = 0;
    char* stored;
    char* cipher;

    RequireUtf8Database("vantrel_encrypt(text)");
    plain = PG_GETARG_TEXT_PP(0);
    stored = VantrelEncryptBytes(VARDATA_ANY(plain), VARSIZE_ANY_EXHDR(plain), &storedLength);
    if (stored == NULL) ReportOutOfMemory();
    cipher = VantrelStoredToUtf8(stored, storedLength, &length);
    FreeResult(stored);
    PG_RETURN_TEXT_P(TakeResult(cipher, length));
}

Datum vantrel_decrypt_text(PG_FUNCTION_ARGS) {
    text* cipher;
    text* key;
    size_t storedLength = 0;
    size_t length = 0;
    char* stored;
    char* plain;

    RequireUtf8Database("vantrel_decrypt(text, text)");
    cipher = PG_GETARG_TEXT_PP(0);
    key = PG_GETARG_TEXT_PP(1);
    stored = VantrelUtf8ToStored(VARDATA_ANY(cipher), VARSIZE_ANY_EXHDR(cipher), &storedLength);
    if (stored == NULL) ReportOutOfMemory();
    plain = DecryptStored(stored, storedLength, key, &length);
    FreeResult(stored);
    /* The deciphered text is shorter than the cipher text, a value of at most 1 GB: it fits an int. */
    if (plain != NULL && !pg_verify_mbstr(PG_UTF8, plain, (int)length, true)) {
        FreeResult(plain);
        ereport(ERROR, (errcode(ERRCODE_CHARACTER_NOT_IN_REPERTOIRE), errmsg("the deciphered text is not valid UTF-8"),
                        errhint("vantrel_decrypt(convert_to(cipher, 'GBK'), key) gives its bytes as bytea, "
                                "for convert_from with the encoding that they are in.")));
    }
    PG_RETURN_TEXT_P(TakeResult(plain, length));
}
