package org.vantrel;

import com.sun.jna.Memory;
import com.sun.jna.Pointer;
import com.sun.jna.ptr.PointerByReference;
import java.util.List;
import java.util.Objects;

/** Lists of texts through the library's column functions, laid out as they take them: one buffer and offsets. */
final class Columns {
    /** One of VantrelEncryptMany and VantrelDecryptMany, with its key bound. */
    @FunctionalInterface
    interface ColumnFunction {
        int call(Pointer data, long[] offsets, long count, PointerByReference resultData,
                 PointerByReference resultOffsets);
    }

    private Columns() {
    }

    /**
     * The items of {@code items} through {@code function} in one call, as an unmodifiable list in the
     * same order.
     *
     * @throws NullPointerException the list or one of its items is null (the message names its index)
     * @throws OutOfMemoryError the library ran out of memory, or a result is too long for an array
     */
    static List<byte[]> run(List<byte[]> items, String name, String function, ColumnFunction call) {
        Objects.requireNonNull(items, name + " is null");
        // One snapshot, so that a list changed meanwhile cannot give offsets that miss its data.
        byte[][] column = items.toArray(new byte[0][]);
        long[] offsets = new long[column.length + 1];
        for (int i = 0; i < column.length; ++i) {
            if (column[i] == null) {
                throw new NullPointerException("item " + i + " of " + name + " is null");
            }
            offsets[i + 1] = offsets[i] + column[i].length;
        }
        long total = offsets[column.length];
        NativeCodec.load();
        // The library takes NULL for a column of empty texts, and JNA allocates no empty Memory.
        try (Memory data = total == 0 ? null : new Memory(total)) {
            for (int i = 0; i < column.length; ++i) {
                if (column[i].length > 0) {
                    data.write(offsets[i], column[i], 0, column[i].length);
                }
            }
            PointerByReference resultData = new PointerByReference();
            PointerByReference resultOffsets = new PointerByReference();
            int status = call.call(data, offsets, column.length, resultData, resultOffsets);
            return take(status, resultData.getValue(), resultOffsets.getValue(), column.length, function);
        }
    }

    private static List<byte[]> take(int status, Pointer data, Pointer offsets, int count, String function) {
        try {
            NativeResults.check(status, function);
            long[] bounds = offsets.getLongArray(0, count + 1);
            byte[][] results = new byte[count][];
            for (int i = 0; i < count; ++i) {
                results[i] = NativeResults.copy(data, bounds[i], bounds[i + 1] - bounds[i], function);
            }
            return List.of(results);
        } finally {
            NativeCodec.FreeResult(data);
            NativeCodec.FreeResult(offsets);
        }
    }
}
