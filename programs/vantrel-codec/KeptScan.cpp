/*
 * Counts how many Base64 characters the lenient reading keeps from a run of bytes, and where it
 * stops. Each byte is classed through a 256-entry table, and a byte of 0x80 or more is read as a
 * two-byte pair matched against ArmourCharacters. ReadBytes applies the rules one byte at a time
 * from wherever a KeptRun has reached. ScanKeptWith first lets a vector block reader pass whole
 * clean stretches, then hands the block that is not clean, and finally the tail, to ReadBytes.
 * ScanKept chooses its block reader once, and DropUnkept compacts already-scanned bytes in place.
 */
#include "programs/vantrel-codec/KeptScan.h"

#include <algorithm>
#include <array>

#include "cpu/CpuFeatures.h"
#include "programs/vantrel-codec/TextForms.h"

namespace vantrel::cli {

namespace {

// Stop ends reading, Base64 is one kept character, and PairStart takes the next byte with it.
enum ByteKind : unsigned char { Stop, Base64, PairStart };

// Built at compile time: letters, digits, "+" and "/" are Base64, every byte from 0x80 up starts a
// pair, and every other byte, "=" included, is a stop.
constexpr std::array<ByteKind, 256> ByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        const bool base64 = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                            b == '+' || b == '/';
        kinds[static_cast<std::size_t>(b)] = b >= 0x80 ? PairStart : base64 ? Base64 : Stop;
    }
    return kinds;
}();

ByteKind KindOf(char c) { return ByteKinds[static_cast<unsigned char>(c)]; }

// The character a two-byte pair stands for, or 0 for a pair that is read as nothing.
char PairCharacter(char first, char second) {
    // Plain[s] is the character the pair ArmourCharacters[s] stands for, so the two must list the
    // symbols in the same order.
    constexpr std::array<char, ArmourCharacters.size()> Plain = {'+', '/', '='};
    for (std::size_t s = 0; s < ArmourCharacters.size(); ++s)
        if (static_cast<unsigned char>(first) == ArmourCharacters[s].first &&
            static_cast<unsigned char>(second) == ArmourCharacters[s].second)
            return Plain[s];
    // A pair that matches no symbol keeps nothing, but it is not a stop: reading goes on after it.
    return 0;
}

// The rules from `run.end` on, until `until` bytes are passed, `wanted` characters kept, a stop, or the
// end of the bytes.
void ReadBytes(std::string_view bytes, std::size_t wanted, std::size_t until, KeptRun& run) {
    // A pair that starts at `until - 1` is still read whole, so `run.end` can finish one byte past
    // `until`. Once `wanted` characters are kept the loop ends, so `run.end` sits right after the
    // last kept character.
    while (run.end < until && run.characters < wanted) {
        switch (KindOf(bytes[run.end])) {
            case Base64: ++run.end, ++run.characters; break;
            case Stop: run.stopped = true; return;
            case PairStart: {
                // A first byte with no partner leaves `end` on it without a stop, so the caller
                // sees the run cut there.
                if (run.end + 1 == bytes.size()) return;
                const char c = PairCharacter(bytes[run.end], bytes[run.end + 1]);
                if (c == '=') {
                    run.stopped = true;
                    return;
                }
                // A pair that stands for nothing moves `end` by two without counting, for example
                // 0xEB followed by a byte that is none of 0xAD, 0xAE or 0xB0.
                run.characters += c != 0;
                run.end += 2;
                break;
            }
        }
    }
}

}  // namespace

KeptRun ScanKeptByteByByte(std::string_view bytes, std::size_t wanted) {
    KeptRun run{0, 0, false};
    ReadBytes(bytes, wanted, bytes.size(), run);
    return run;
}

KeptRun ScanKeptWith(CleanStartReader clean, std::string_view bytes, std::size_t wanted) {
    KeptRun run{0, 0, false};
    while (clean && !run.stopped && run.characters < wanted && run.end < bytes.size()) {
        // A clean byte keeps at most one character, so this many cannot pass `wanted`.
        const std::size_t budget = std::min(bytes.size() - run.end, wanted - run.characters);
        const std::size_t read = clean(bytes.data() + run.end, budget, run.characters);
        run.end += read;
        // If the budget left after what the reader passed cannot hold a whole block, the byte
        // rules below finish the run; otherwise the reader stopped before a block it could not
        // pass.
        if (budget - read < CleanBlockBytes) break;
        // The block that is not clean by the rules, then blocks again from the character after it.
        ReadBytes(bytes, wanted, run.end + CleanBlockBytes, run);
    }
    // Reads the tail by the rules. After a stop, it returns at once on the same stop byte, so
    // `run` is unchanged.
    ReadBytes(bytes, wanted, bytes.size(), run);
    return run;
}

std::vector<CleanStartReader> SupportedCleanStartReaders() {
    std::vector<CleanStartReader> readers;
#if defined(__SSE2__)
    readers.push_back(CleanStartSse2);
#endif
#if VANTREL_HAVE_AVX2_SCAN
    // The AVX2 reader is compiled in only with VANTREL_HAVE_AVX2_SCAN and is added only when the
    // CPU runs it, while SSE2 depends on the build target alone.
    if (CpuRunsLevel(CpuLevel::Avx2)) readers.push_back(CleanStartAvx2);
#endif
    return readers;
}

KeptRun ScanKept(std::string_view bytes, std::size_t wanted) {
    // Chosen on the first call and kept for every later one. The last reader is the widest; with
    // none, ScanKeptWith reads every byte by the rules.
    static const CleanStartReader widest = [] {
        const std::vector<CleanStartReader> readers = SupportedCleanStartReaders();
        return readers.empty() ? nullptr : readers.back();
    }();
    return ScanKeptWith(widest, bytes, wanted);
}

// Writes over `bytes` as it goes, which works because `kept` never passes `i`. A pair's first byte
// inside `size` needs its partner inside too, which holds for bytes up to ScanKept's end.
std::size_t DropUnkept(char* bytes, std::size_t size) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size;) {
        if (KindOf(bytes[i]) != PairStart) {
            bytes[kept++] = bytes[i++];
            continue;
        }
        // A pair that stands for a symbol stays as its two bytes; a pair that stands for nothing
        // is dropped whole.
        if (PairCharacter(bytes[i], bytes[i + 1]) != 0) {
            bytes[kept++] = bytes[i];
            bytes[kept++] = bytes[i + 1];
        }
        i += 2;
    }
    return kept;
}

}  // namespace vantrel::cli
