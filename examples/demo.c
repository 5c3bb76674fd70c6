/* Enciphers a text and deciphers it again through the library's C interface, and shows both. */
#include <stdio.h>
#include <string.h>

#include "VantrelCodec.h"

/* Prints two hex digits per byte, up to the first zero; cipher text holds none, so all of it
   shows. */
static void PrintHex(const char* bytes) {
    for (const unsigned char* p = (const unsigned char*)bytes; *p; ++p) printf("%02X", *p);
    printf("\n");
}

int main(int argc, char** argv) {
    const char* plain = argc > 1 ? argv[1] : "Hello from VantrelCodec";
    const char* key = "mole52KWD";

    /* Encrypt never reads its key, so NULL suffices. */
    char* cipher = Encrypt(plain, NULL);
    if (!cipher) {
        fprintf(stderr, "demo: out of memory\n");
        return 1;
    }
    /* The text returns only because this key's first eight bytes match "mole52KW" in their low
       seven bits; a wrong key goes undetected. */
    char* back = Decrypt(cipher, key);
    if (!back) {
        FreeResult(cipher);
        fprintf(stderr, "demo: out of memory\n");
        return 1;
    }

    printf("plain text:         %s\n", plain);
    printf("cipher text (hex):  ");
    PrintHex(cipher);
    /* These bytes are neither ASCII nor UTF-8, so terminals may garble them. */
    printf("cipher text (raw):  %s\n", cipher);
    printf("deciphered:         %s\n", back);
    const int same = strcmp(plain, back) == 0;
    printf("round trip:         %s\n", same ? "ok" : "MISMATCH");

    FreeResult(back);
    FreeResult(cipher);
    return same ? 0 : 1;
}
