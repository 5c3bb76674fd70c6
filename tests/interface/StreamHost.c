/* A plain C host of the byte and streaming functions, linked against the library as a C program is
 * (on Windows, against VantrelCodec.dll through its import library, and run under Wine in the cross
 * build): random texts enciphered and deciphered in pieces of random sizes, from one byte to a few
 * MiB, against the one-shot results. Exits 0 when every check holds. */
#include "VantrelCodec.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;
static unsigned long long state = 88172645463325252ull;

static unsigned Next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (unsigned)(state >> 32);
}

static void Check(int holds, const char* what, int round) {
    if (holds) return;
    ++failures;
    if (failures <= 20) printf("FAILED in round %d: %s\n", round, what);
}

/* Runs `stream` over `length` bytes at `in` in random pieces of about `mean` bytes; returns the joined
 * output (malloc'd, its length in *outLength) and Finish's code in *finish. */
static char* RunStream(VantrelStream* stream, const char* in, size_t length, size_t mean, size_t* outLength,
                       int* finish, int round) {
    size_t capacity = VantrelStreamBound(stream, length) + VantrelStreamBound(stream, 0), used = 0, at = 0;
    char* joined = malloc(capacity);
    if (!joined) return NULL;
    while (at < length) {
        size_t piece = 1 + Next() % (2 * mean);
        if (piece > length - at) piece = length - at;
        size_t room = VantrelStreamBound(stream, piece);
        char* out = malloc(room);
        Check(out && VantrelStreamUpdate(stream, in + at, piece, out, &room) == 0, "Update succeeds", round);
        if (out && used + room <= capacity) memcpy(joined + used, out, room);
        used += room;
        free(out);
        at += piece;
    }
    size_t room = VantrelStreamBound(stream, 0);
    char* out = malloc(room);
    *finish = out ? VantrelStreamFinish(stream, out, &room) : VANTREL_ERROR_MEMORY;
    if (out && used + room <= capacity) memcpy(joined + used, out, room);
    used += room;
    free(out);
    Check(used <= capacity, "the joined output fits the bounds", round);
    VantrelStreamFree(stream);
    *outLength = used;
    return joined;
}

int main(void) {
    static const char key[] = "mole52KWD";
    for (int round = 0; round < 40; ++round) {
        const size_t length = round < 38 ? Next() % 5000 : (size_t)(3 << 20) + Next() % 100;
        const size_t mean = (size_t)1 << (Next() % (round < 38 ? 12 : 21));
        char* text = malloc(length + 1);
        if (!text) return 2;
        for (size_t i = 0; i < length; ++i) text[i] = (char)(Next() & 0xFF);

        size_t cipherLength = 0, streamedLength = 0, plainLength = 0;
        int finish = 0;
        char* cipher = VantrelEncryptBytes(text, length, &cipherLength);
        Check(cipher != NULL, "VantrelEncryptBytes gives a result", round);
        if (!cipher) return 1;
        char* streamed = RunStream(VantrelEncryptStream(), text, length, mean, &streamedLength, &finish, round);
        Check(finish == 0, "enciphering finishes", round);
        Check(streamed && streamedLength == cipherLength && memcmp(streamed, cipher, cipherLength) == 0,
              "the enciphering stream gives the one-shot cipher text", round);
        free(streamed);

        VantrelStream* decrypting = VantrelDecryptStream(key, 8);
        if (round % 2) VantrelStreamSetWorkers(decrypting, 2);
        streamed = RunStream(decrypting, cipher, cipherLength, mean, &streamedLength, &finish, round);
        char* plain = VantrelDecryptBytes(cipher, cipherLength, key, 8, &plainLength);
        Check(finish == 0, "deciphering finishes", round);
        Check(plain && plainLength == (length + 7) / 8 * 8 && memcmp(plain, text, length) == 0,
              "VantrelDecryptBytes gives the text back with its padding", round);
        Check(streamed && plain && streamedLength == plainLength && memcmp(streamed, plain, plainLength) == 0,
              "the deciphering stream gives the one-shot bytes", round);
        free(streamed);
        FreeResult(plain);
        FreeResult(cipher);
        free(text);
    }
    printf("%s\n", failures ? "stream host: FAILED" : "stream host: every check holds");
    return failures ? 1 : 0;
}
