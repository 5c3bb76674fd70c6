// The reference block transform over a run of blocks, to hold the bitsliced engine against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cipher/bitslice/BitsliceKey.h"
#include "cipher/BlockTransform.h"

namespace vantrel::test {

// EncryptBlock or DecryptBlock on each whole 8-byte block of `bytes`; a partial last block is dropped.
inline std::string ReferenceBlocks(const SubKeyTable& subKey, const std::string& bytes, CipherDirection direction) {
    std::string out;
    out.reserve(bytes.size());
    std::string block;
    for (std::size_t offset = 0; offset + 8 <= bytes.size(); offset += 8) {
        block.assign(bytes, offset, 8);
        if (direction == CipherDirection::Encrypt) EncryptBlock(block, subKey);
        else DecryptBlock(block, subKey);
        out += block;
    }
    return out;
}

inline const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
inline std::uint8_t* Bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

}  // namespace vantrel::test
