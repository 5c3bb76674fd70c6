/* The installed library from C, compiled with the flags pkg-config gives: a round trip. */
#include <VantrelCodec.h>

#include <stdio.h>
#include <string.h>

int main(void) {
    const char* text = "a text from a C program";
    char* cipher = Encrypt(text, NULL);
    char* plain = cipher ? Decrypt(cipher, "mole52KWD") : NULL;
    const int ok = plain && strcmp(plain, text) == 0;
    printf("pkg-config consumer: round trip %s\n", ok ? "ok" : "WRONG");
    FreeResult(plain);
    FreeResult(cipher);
    return ok ? 0 : 1;
}
