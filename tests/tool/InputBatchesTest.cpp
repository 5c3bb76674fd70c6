// The whole input in batches, read ahead on a thread of its own: every byte once, in order, in full
// batches, each with its first zero byte found, however far ahead the reading runs; the end read only
// once; a failed read thrown where it happened, after the batches before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "programs/vantrel-codec/InputBatches.h"

namespace vantrel::cli {
namespace {

// A fake input for InputBatches: each read gives at most readSize bytes, counts every read made
// once the input is used up, and throws on any read whose bytes would reach past failAt.
struct Source {
    std::string input;
    std::size_t readSize;                    // the most that one read gives
    std::size_t failAt = std::string::npos;  // a read that would reach this offset throws
    std::size_t at = 0;
    // Counts the reads that returned 0; the first test expects exactly one, since the end must be
    // read only once.
    int readsAfterEnd = 0;

    std::size_t Read(char* buffer, std::size_t size) {
        if (at == input.size()) {
            ++readsAfterEnd;
            return 0;
        }
        // The bytes given are bounded by the caller's buffer, the per-read cap and what is left.
        // For example, with 30 bytes of input, at 28, readSize 7 and a buffer of 10, n is 2.
        const std::size_t n = std::min({size, readSize, input.size() - at});
        // The throw comes before any copy or advance, so a failing read delivers nothing. With
        // failAt 3 and reads of 5, the very first read throws.
        if (failAt != std::string::npos && at + n > failAt) throw std::runtime_error("read failed");
        std::copy_n(input.data() + at, n, buffer);
        at += n;
        return n;
    }
};

std::string Text(std::size_t size) {
    std::string text(size, ' ');
    // The product is taken before the modulo, so this cycles through lowercase letters and never
    // writes a zero byte. For example, i = 4 gives 28 % 26 = 2, which is 'c'. The only zero bytes
    // are therefore the ones a test puts in.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
    return text;
}

TEST(InputBatches, EveryByteOnceInFullBatchesAtEveryDepth) {
    // The sizes and read sizes below sit around the 30-byte batch edge and across many batches, at
    // every read-ahead depth from 1 to 3.
    constexpr std::size_t piece = 10, pieces = 3, batch = piece * pieces;
    for (const std::size_t ahead : {1u, 2u, 3u}) {
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{1}, batch - 1, batch, batch + 1, 7 * batch, 7 * batch + 13}) {
            for (const std::size_t readSize : {std::size_t{1}, std::size_t{7}, batch, 4 * batch}) {
                Source source{Text(size), readSize};
                // Zero bytes go at the middle and at the very end, so some batches hold one, or
                // two, and others none. FirstZero must then match find, which is npos when a batch
                // has no zero byte.
                if (size > 2) source.input[size / 2] = source.input[size - 1] = '\0';
                const ReadInput read = [&](char* buffer, std::size_t n) { return source.Read(buffer, n); };
                std::string joined;
                {
                    // The inner scope destroys the batches, with their reading thread, before
                    // readsAfterEnd is checked. Any extra read made ahead is therefore counted.
                    InputBatches batches(read, piece, pieces, ahead);
                    for (std::string_view got = batches.Next(); !got.empty(); got = batches.Next()) {
                        // Offset is the number of bytes handed out before this batch.
                        EXPECT_EQ(batches.Offset(), joined.size());
                        EXPECT_EQ(batches.FirstZero(), got.find('\0'));
                        joined.append(got);
                        // A batch that still leaves input to come must be exactly piece * pieces
                        // bytes long.
                        if (joined.size() < size) {
                            EXPECT_EQ(got.size(), batch) << "only the last batch is short";
                        }
                    }
                    EXPECT_TRUE(batches.Next().empty()) << "the end, however often asked";
                }
                EXPECT_EQ(joined, source.input) << "ahead " << ahead << ", size " << size << ", reads of " << readSize;
                EXPECT_EQ(source.readsAfterEnd, 1) << "a terminal would wait for a second end of input";
            }
        }
    }
}

TEST(InputBatches, AFailedReadIsThrownAfterTheBatchesBeforeIt) {
    constexpr std::size_t piece = 8, pieces = 2, batch = piece * pieces;
    for (const std::size_t ahead : {1u, 2u, 3u}) {
        // With 16-byte batches, failAt 3 fails inside the first batch, 17 inside the second and 53
        // inside the fourth.
        for (const std::size_t failAt : {std::size_t{3}, batch + 1, 3 * batch + 5}) {
            Source source{Text(6 * batch), 5, failAt};
            const ReadInput read = [&](char* buffer, std::size_t n) { return source.Read(buffer, n); };
            InputBatches batches(read, piece, pieces, ahead);
            std::string joined;
            try {
                for (std::string_view got = batches.Next(); !got.empty(); got = batches.Next()) joined.append(got);
                ADD_FAILURE() << "no failure reported";
            } catch (const std::runtime_error&) {}
            // Only the whole batches before the failing one arrive. For failAt 17, reads of 5
            // cover bytes 0 to 15, and the read of 15 to 20 throws. Batch 1 then never completes,
            // and 17 / 16 * 16 = 16 bytes are delivered.
            EXPECT_EQ(joined, source.input.substr(0, failAt / batch * batch)) << "ahead " << ahead;
            // Once the failure has been thrown, Next returns empty and does not throw again.
            EXPECT_TRUE(batches.Next().empty()) << "nothing after a failure";
        }
    }
}

}  // namespace
}  // namespace vantrel::cli
