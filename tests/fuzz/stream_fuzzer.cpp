// The streams against the one-shot functions, split at fuzzed points. The input is
// "<mode byte><key length byte><key><cut bytes>|<data>": the mode picks the stream (enciphering,
// deciphering, either UTF-8 direction), each cut byte is the length of the next piece (0 is an empty
// piece), and the data is split by them, the rest going in one last piece. Every piece is an exact-size
// heap copy, and every output buffer exactly the room the stream asks for.
#include <memory>
#include <string>
#include <vector>

#include "VantrelCodec.h"
#include "tests/fuzz/FuzzTarget.h"

using vantrel::fuzz::Check;

namespace {

std::string OneShot(unsigned mode, std::string_view data, std::string_view key) {
    std::size_t length = 0;
    char* result = nullptr;
    switch (mode) {
        case 0: result = VantrelEncryptBytes(data.data(), data.size(), &length); break;
        case 1: result = VantrelDecryptBytes(data.data(), data.size(), key.data(), key.size(), &length); break;
        case 2: result = VantrelUtf8ToStored(data.data(), data.size(), &length); break;
        default: result = VantrelStoredToUtf8(data.data(), data.size(), &length); break;
    }
    Check(result != nullptr, "a one-shot function returned NULL with memory to spare");
    std::string out(result, length);
    FreeResult(result);
    return out;
}

VantrelStream* Open(unsigned mode, std::string_view key) {
    switch (mode) {
        case 0: return VantrelEncryptStream();
        case 1: return VantrelDecryptStream(key.data(), key.size());
        case 2: return VantrelUtf8ToStoredStream();
        default: return VantrelStoredToUtf8Stream();
    }
}

// One call's output, from an output buffer of exactly the room asked for.
void Append(std::string& joined, const std::unique_ptr<char[]>& out, std::size_t written, std::size_t room) {
    Check(written <= room, "a stream wrote more than it said it had room for");
    joined.append(out.get(), written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = vantrel::fuzz::Bytes(data, size);
    if (input.size() < 2) return 0;
    const unsigned mode = static_cast<unsigned char>(input[0]) % 4;
    const std::size_t keyLength = std::min<std::size_t>(static_cast<unsigned char>(input[1]) % 12, input.size() - 2);
    const std::string_view key = input.substr(2, keyLength);
    input.remove_prefix(2 + keyLength);
    const std::size_t bar = input.find('|');
    const std::string_view cuts = bar == std::string_view::npos ? std::string_view() : input.substr(0, bar);
    const std::string_view text = bar == std::string_view::npos ? input : input.substr(bar + 1);

    VantrelStream* stream = Open(mode, key);
    Check(stream != nullptr, "a stream could not be made with memory to spare");
    std::string joined;
    std::size_t at = 0;
    std::vector<std::size_t> pieces;
    for (const char c : cuts) pieces.push_back(static_cast<unsigned char>(c));
    pieces.push_back(text.size());
    for (const std::size_t wanted : pieces) {
        const std::size_t length = std::min(wanted, text.size() - at);
        const auto piece = std::make_unique<char[]>(length);
        if (length) std::memcpy(piece.get(), text.data() + at, length);
        std::size_t room = VantrelStreamBound(stream, length);
        const std::size_t given = room;
        const auto out = std::make_unique<char[]>(room);
        Check(VantrelStreamUpdate(stream, piece.get(), length, out.get(), &room) == 0, "Update failed");
        Append(joined, out, room, given);
        at += length;
    }
    std::size_t room = VantrelStreamBound(stream, 0);
    const std::size_t given = room;
    const auto out = std::make_unique<char[]>(room);
    const int finished = VantrelStreamFinish(stream, out.get(), &room);
    Append(joined, out, room, given);
    VantrelStreamFree(stream);

    const std::string whole = OneShot(mode, text, key);
    if (finished == VANTREL_ERROR_PARTIAL_BLOCK) {
        Check(mode == 1 && whole.empty(), "a partial block where the one-shot result is not empty");
    } else {
        Check(finished == 0, "Finish failed");
        Check(joined == whole, "the stream and the one-shot function disagree");
    }
    return 0;
}
