/* A plain C host on Windows, as existing hosts are written: it loads VantrelCodec.dll by name and
 * releases the results in each of the ways those hosts do, FreeResult, HeapFree on the process heap,
 * and CoTaskMemFree (what .NET's marshaller calls for a string result), many times over, with the
 * process heap checked whole at the end. Exits 0 when every check holds. */
#include <windows.h>
#include <objbase.h>

#include <stdio.h>
#include <string.h>

typedef char*(__stdcall* CodecFn)(const char*, const char*);
typedef void(__stdcall* FreeFn)(char*);

static int failures = 0;

static void Check(int holds, const char* what, int round) {
    if (holds) return;
    ++failures;
    if (failures <= 20) printf("FAILED in round %d: %s\n", round, what);
}

/* Releases a result in the `way`-th of the three ways, and checks what can be checked of it: that the
 * block belongs to the process heap, holds its text, and that HeapFree succeeds. */
static void Release(FreeFn freeResult, char* result, int way, int round) {
    const SIZE_T size = HeapSize(GetProcessHeap(), 0, result);
    Check(size != (SIZE_T)-1, "the result is a block of the process heap", round);
    Check(size != (SIZE_T)-1 && size > strlen(result), "the block holds the text and its terminator", round);
    switch (way) {
        case 0: freeResult(result); break;
        case 1: Check(HeapFree(GetProcessHeap(), 0, result) != 0, "HeapFree succeeds", round); break;
        default: CoTaskMemFree(result); break;
    }
}

int main(void) {
    static char plain[4096];
    HMODULE library = LoadLibraryA("VantrelCodec.dll");
    CodecFn encrypt;
    CodecFn decrypt;
    FreeFn freeResult;
    int round;
    if (!library) {
        printf("FAILED: VantrelCodec.dll does not load\n");
        return 1;
    }
    encrypt = (CodecFn)(void (*)(void))GetProcAddress(library, "Encrypt");
    decrypt = (CodecFn)(void (*)(void))GetProcAddress(library, "Decrypt");
    freeResult = (FreeFn)(void (*)(void))GetProcAddress(library, "FreeResult");
    if (!encrypt || !decrypt || !freeResult) {
        printf("FAILED: an export is missing\n");
        return 1;
    }

    /* Lengths from 1 byte to past 3 KiB, so that short results and long ones (the bitsliced engine's,
     * in blocks the heap places elsewhere) are released each way. */
    for (round = 0; round < 900; ++round) {
        const size_t length = 1 + (size_t)round * 37 % 3500;
        char* cipher;
        char* back;
        size_t i;
        for (i = 0; i < length; ++i) plain[i] = (char)('A' + (i * 7 + (size_t)round) % 58);
        plain[length] = '\0';
        cipher = encrypt(plain, NULL);
        Check(cipher != NULL, "Encrypt gives a result", round);
        if (!cipher) continue;
        back = decrypt(cipher, "mole52KWD");
        Check(back != NULL, "Decrypt gives a result", round);
        if (back) {
            Check(strcmp(back, plain) == 0, "Decrypt gives the text back", round);
            Release(freeResult, back, (round + 1) % 3, round);
        }
        Release(freeResult, cipher, round % 3, round);
    }
    freeResult(NULL);
    Check(HeapValidate(GetProcessHeap(), 0, NULL) != 0, "the process heap validates", round);

    FreeLibrary(library);
    printf("%s: %d rounds, results released with FreeResult, HeapFree and CoTaskMemFree\n",
           failures ? "FAILED" : "passed", round);
    return failures ? 1 : 0;
}
