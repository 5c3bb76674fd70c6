package org.vantrel;

import com.sun.jna.NativeLibrary;

/**
 * Where the native library is loaded from: the file named by the system property
 * {@value #PROPERTY}; else the file named by the environment variable {@value #VARIABLE} (the one
 * that the Python package reads); else the name VantrelCodec, which JNA looks for in the folders of
 * the system property jna.library.path and then where the platform's loader looks
 * (libVantrelCodec.so on Linux, VantrelCodec.dll on Windows).
 */
final class LibraryLocator {
    static final String PROPERTY = "vantrel.codec.library";
    static final String VARIABLE = "VANTREL_CODEC_LIBRARY";
    static final String NAME = "VantrelCodec";

    private LibraryLocator() {
    }

    /**
     * Opens the library from the place that this process's settings name.
     *
     * @throws UnsatisfiedLinkError it cannot be opened there; the message names the place and the
     *     settings that choose another
     */
    static NativeLibrary open() {
        return open(System.getProperty(PROPERTY), System.getenv(VARIABLE));
    }

    /**
     * Opens the library as {@link #open()} does, with the values of the property and the variable
     * given (null or empty when unset). Only the first place that is set is tried: someone who names
     * a file wants that one, not another found by chance.
     */
    static NativeLibrary open(String property, String variable) {
        String path;
        String where;
        if (property != null && !property.isEmpty()) {
            path = property;
            where = "the system property " + PROPERTY + "=" + property;
        } else if (variable != null && !variable.isEmpty()) {
            path = variable;
            where = "the environment variable " + VARIABLE + "=" + variable;
        } else {
            path = NAME;
            String folders = System.getProperty("jna.library.path");
            where = "the name " + NAME + " (in " + (folders == null ? "" : "jna.library.path=" + folders + ", then ")
                    + "the system's library folders)";
        }
        try {
            return NativeLibrary.getInstance(path);
        } catch (UnsatisfiedLinkError e) {
            UnsatisfiedLinkError named = new UnsatisfiedLinkError("cannot load the VantrelCodec library from "
                    + where + ": " + e.getMessage() + "\nName the library's file with -D" + PROPERTY
                    + "=PATH or the environment variable " + VARIABLE + ", or its folder with -Djna.library.path=DIR.");
            named.initCause(e);
            throw named;
        }
    }
}
