package org.vantrel;

import com.sun.jna.Memory;
import com.sun.jna.Pointer;
import java.io.IOException;
import java.io.OutputStream;
import java.lang.ref.Cleaner;
import java.lang.ref.Reference;
import java.util.Objects;

/**
 * An OutputStream over one of the library's streams: what is written goes through the stream in pieces,
 * and what the stream gives is written to the target at once. Its methods are synchronized, since a
 * library stream serves one thread at a time.
 */
final class ConvertingOutputStream extends OutputStream {
    // A piece small enough to stay in the caches, large enough that a call's cost does not show.
    private static final int PIECE = 1 << 16;
    private static final Cleaner CLEANER = Cleaner.create();

    private final OutputStream target;
    private final Pointer stream;
    private final Cleaner.Cleanable release;
    private final Memory in = new Memory(PIECE);
    private final long[] written = new long[1];
    private Memory out;
    private byte[] transfer = new byte[0];
    private boolean closed;

    /**
     * Takes ownership of {@code stream}, a new stream of the library: it is freed by {@link #close}, or
     * when this object is collected unclosed.
     */
    ConvertingOutputStream(OutputStream target, Pointer stream) {
        this.target = target;
        this.stream = stream;
        this.release = CLEANER.register(this, new Release(stream));
    }

    /** Frees the library stream; it holds no reference to the OutputStream, which the Cleaner requires. */
    private static final class Release implements Runnable {
        private final Pointer stream;

        Release(Pointer stream) {
            this.stream = stream;
        }

        @Override
        public void run() {
            NativeCodec.VantrelStreamFree(stream);
        }
    }

    @Override
    public synchronized void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    @Override
    public synchronized void write(byte[] b, int off, int len) throws IOException {
        Objects.checkFromIndexSize(off, len, b.length);
        ensureOpen();
        try {
            while (len > 0) {
                int piece = Math.min(len, PIECE);
                in.write(0, b, off, piece);
                makeRoom(piece);
                int status = NativeCodec.VantrelStreamUpdate(stream, in, piece, out, written);
                NativeResults.check(status, "VantrelStreamUpdate");
                emit();
                off += piece;
                len -= piece;
            }
        } finally {
            // The stream must not be freed by the Cleaner while the library works on it.
            Reference.reachabilityFence(this);
        }
    }

    /** Flushes the target; bytes that the library keeps until more input arrives stay there. */
    @Override
    public synchronized void flush() throws IOException {
        ensureOpen();
        target.flush();
    }

    /**
     * Finishes the library stream, writes its last output, closes the target and frees the stream; a
     * second close does nothing.
     *
     * @throws IOException a deciphering stream's input did not end on a whole block (its one-shot
     *     result would be empty: discard what was written), or the target failed; the target is closed
     *     in either case
     */
    @Override
    @SuppressWarnings("try") // the target is a resource only to be closed, with any failure kept as suppressed
    public synchronized void close() throws IOException {
        if (closed) {
            return;
        }
        closed = true;
        try (OutputStream closedLast = target) {
            makeRoom(0);
            int status = NativeCodec.VantrelStreamFinish(stream, out, written);
            if (status == NativeCodec.ERROR_PARTIAL_BLOCK) {
                throw new IOException("VantrelCodec: the cipher text written does not make whole blocks, so it "
                        + "deciphers to nothing as a whole: discard what the stream wrote");
            }
            NativeResults.check(status, "VantrelStreamFinish");
            emit();
        } finally {
            release.clean();
            in.close();
            if (out != null) {
                out.close();
            }
        }
    }

    private void ensureOpen() throws IOException {
        if (closed) {
            throw new IOException("the VantrelCodec stream is closed");
        }
    }

    // Output room for the next call of `length` bytes, as the library asks for it.
    private void makeRoom(long length) {
        long room = NativeCodec.VantrelStreamBound(stream, length);
        if (out == null || out.size() < room) {
            if (out != null) {
                out.close();
            }
            out = new Memory(Math.max(room, 1));
            transfer = new byte[(int) out.size()];
        }
        written[0] = out.size();
    }

    private void emit() throws IOException {
        int length = (int) written[0];
        if (length > 0) {
            out.read(0, transfer, 0, length);
            target.write(transfer, 0, length);
        }
    }
}
