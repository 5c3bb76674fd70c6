package org.vantrel;

import com.sun.jna.Pointer;

/** Results of the library's one-shot functions, copied into Java arrays and given back with FreeResult. */
final class NativeResults {
    /** The longest array that every Java runtime can allocate. */
    static final long MAX_ARRAY_LENGTH = Integer.MAX_VALUE - 8;

    private NativeResults() {
    }

    /**
     * The {@code length} bytes of {@code result}, which goes back to the library in every case.
     *
     * @throws OutOfMemoryError the result is NULL (the library ran out of memory) or too long for an
     *     array; the message names {@code function}
     */
    static byte[] take(Pointer result, long length, String function) {
        if (result == null) {
            throw nullResult(function);
        }
        try {
            return copy(result, 0, length, function);
        } finally {
            NativeCodec.FreeResult(result);
        }
    }

    /** The bytes of the zero-terminated {@code result} up to its terminator, as {@link #take} does. */
    static byte[] takeTerminated(Pointer result, String function) {
        if (result == null) {
            throw nullResult(function);
        }
        try {
            return copy(result, 0, result.indexOf(0, (byte) 0), function);
        } finally {
            NativeCodec.FreeResult(result);
        }
    }

    /**
     * The {@code length} bytes at {@code offset} in {@code memory}.
     *
     * @throws OutOfMemoryError they would not fit an array
     */
    static byte[] copy(Pointer memory, long offset, long length, String function) {
        if (length > MAX_ARRAY_LENGTH) {
            throw new OutOfMemoryError("VantrelCodec's " + function + " gave " + length
                    + " bytes, too many for a Java array");
        }
        return length == 0 ? new byte[0] : memory.getByteArray(offset, (int) length);
    }

    /** The error for a NULL where the library returns a result unless memory runs out. */
    static OutOfMemoryError nullResult(String function) {
        return new OutOfMemoryError("VantrelCodec's " + function + " returned NULL: the library ran out of memory");
    }

    /**
     * Passes a status of 0 from the library's {@code function}.
     *
     * @throws OutOfMemoryError the status is VANTREL_ERROR_MEMORY
     * @throws IllegalStateException any other error, which this binding's calls cannot cause; the
     *     message has the library's name for it
     */
    static void check(int status, String function) {
        if (status == NativeCodec.ERROR_MEMORY) {
            throw new OutOfMemoryError("VantrelCodec's " + function + " ran out of memory");
        }
        if (status != 0) {
            throw new IllegalStateException("VantrelCodec's " + function + " failed: "
                    + NativeCodec.VantrelErrorName(status));
        }
    }
}
