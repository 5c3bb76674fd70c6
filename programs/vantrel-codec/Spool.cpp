#include "programs/vantrel-codec/Spool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

#include "programs/vantrel-codec/Errors.h"

namespace vantrel::cli {

namespace {

constexpr std::size_t CopyBytes = std::size_t{1} << 18;

[[noreturn]] void SpoolFailed(const char* what) {
    throw BadData(std::string("cannot ") + what + " a temporary file: " + std::strerror(errno));
}

#if defined(_WIN32)
// The C runtime's tmpfile() makes its file in the root of the system drive, which a user may not write
// to; the user's temporary folder is meant for this. The system deletes the file when its handle
// closes, even when the process is killed.
std::FILE* OpenTemporaryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"vcl", 0, path) == 0) return nullptr;
    const HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileW(path);
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "w+b");
    if (!file) _close(descriptor);
    return file;
}
#else
// tmpfile() would always use /tmp, which is often a RAM disk: TMPDIR lets a user send a long line's
// output to a disk with room for it. The name goes at once; the space, when the file closes.
std::FILE* OpenTemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/vantrel-codec-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return nullptr;
    unlink(path.c_str());
    std::FILE* file = fdopen(descriptor, "w+b");
    if (!file) close(descriptor);
    return file;
}
#endif

}  // namespace

Spool::Spool() : file_(OpenTemporaryFile()) {
    if (!file_) SpoolFailed("make");
}

Spool::~Spool() { std::fclose(file_); }

void Spool::Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) SpoolFailed("write");
    size_ += bytes.size();
}

void Spool::CopyTo(const WriteOutput& write) {
    if (std::fflush(file_) != 0) SpoolFailed("write");
    if (std::fseek(file_, 0, SEEK_SET) != 0) SpoolFailed("read back");
    std::vector<char> buffer(CopyBytes);
    std::uint64_t left = size_;
    while (left > 0) {
        const std::size_t want = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
        const std::size_t got = std::fread(buffer.data(), 1, want, file_);
        if (got == 0) SpoolFailed("read back");
        write({buffer.data(), got});
        left -= got;
    }
}

}  // namespace vantrel::cli
