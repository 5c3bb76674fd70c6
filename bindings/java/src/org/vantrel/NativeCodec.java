package org.vantrel;

import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Pointer;
import com.sun.jna.ptr.PointerByReference;

/**
 * The library's exports, bound through JNA's direct mapping, which calls them about as fast as JNI
 * would. Each native method stands for the C function of its name in VantrelCodec.h: a size_t is a
 * Java long and a size_t* a long[1], since the library exists for 64-bit platforms only (which
 * {@link #load} checks). Windows' __stdcall is no convention of its own on x64, so one binding serves
 * both platforms.
 *
 * Every caller calls {@link #load} first: a native method called before the library is bound throws
 * an UnsatisfiedLinkError that names no file.
 */
final class NativeCodec {
    static final int ERROR_MEMORY = -3;
    static final int ERROR_PARTIAL_BLOCK = -5;

    private static volatile boolean loaded;

    private NativeCodec() {
    }

    /**
     * Finds the library ({@link LibraryLocator}) and binds the methods below to it, once per process.
     * A load that failed is tried again by the next call, so that a library put in place later is
     * found.
     *
     * @throws UnsatisfiedLinkError the library was not found, is not 64-bit, or lacks an export (an
     *     older version); the message says which file and how to name another
     */
    static void load() {
        if (loaded) {
            return;
        }
        synchronized (NativeCodec.class) {
            if (loaded) {
                return;
            }
            if (Native.POINTER_SIZE != 8 || Native.SIZE_T_SIZE != 8) {
                throw new UnsatisfiedLinkError("VantrelCodec is a 64-bit library; this Java runtime has "
                        + Native.POINTER_SIZE * 8 + "-bit pointers");
            }
            NativeLibrary library = LibraryLocator.open();
            try {
                Native.register(NativeCodec.class, library);
            } catch (UnsatisfiedLinkError e) {
                UnsatisfiedLinkError named = new UnsatisfiedLinkError("the VantrelCodec library "
                        + library.getFile() + " lacks a function that this binding needs (an older version?): "
                        + e.getMessage());
                named.initCause(e);
                throw named;
            }
            loaded = true;
        }
    }

    static native Pointer Encrypt(byte[] plain, byte[] key);

    static native Pointer Decrypt(byte[] cipher, byte[] key);

    static native void FreeResult(Pointer result);

    static native String VantrelErrorName(int code);

    static native Pointer VantrelEncryptBytes(byte[] text, long length, long[] resultLength);

    static native Pointer VantrelDecryptBytes(byte[] cipher, long length, byte[] key, long keyLength,
                                              long[] resultLength);

    static native Pointer VantrelUtf8ToStored(byte[] text, long length, long[] resultLength);

    static native Pointer VantrelStoredToUtf8(byte[] text, long length, long[] resultLength);

    static native Pointer VantrelEncryptStream();

    static native Pointer VantrelDecryptStream(byte[] key, long keyLength);

    static native long VantrelStreamBound(Pointer stream, long length);

    static native int VantrelStreamUpdate(Pointer stream, Pointer in, long length, Pointer out, long[] outLength);

    static native int VantrelStreamFinish(Pointer stream, Pointer out, long[] outLength);

    static native void VantrelStreamFree(Pointer stream);

    static native int VantrelEncryptMany(Pointer data, long[] offsets, long count, PointerByReference resultData,
                                         PointerByReference resultOffsets);

    static native int VantrelDecryptMany(Pointer data, long[] offsets, long count, byte[] key, long keyLength,
                                         PointerByReference resultData, PointerByReference resultOffsets);
}
