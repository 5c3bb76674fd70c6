// Test helper: a result of Encrypt or Decrypt owned the way a careful host owns it, released with
// FreeResult however the test ends.
#pragma once

#include <memory>

#include "VantrelCodec.h"

namespace vantrel::test {

struct FreeResultDeleter {
    void operator()(char* p) const { FreeResult(p); }
};
using Result = std::unique_ptr<char, FreeResultDeleter>;

}  // namespace vantrel::test
