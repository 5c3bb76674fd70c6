/*
 * Writes the -o output either straight into a name that is no regular file, or into a temporary
 * file in the target's folder that Commit flushes, closes and renames over the target, while the
 * destructor deletes a temporary that was never committed. On POSIX the temporary's path is also
 * published in an atomic so that SIGINT, SIGTERM or SIGHUP removes it before the process dies.
 * Every write failure goes through Failed.
 */
#include "programs/vantrel-codec/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#if defined(_WIN32)
#include <windows.h>

#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#endif

#include "programs/vantrel-codec/Errors.h"
#include "programs/vantrel-codec/Output.h"
#include "programs/vantrel-codec/Terminal.h"

namespace vantrel::cli {

namespace {

// Flushes and closes `file`: 0, or the errno of the first step that failed.
int FlushAndClose(std::FILE* file) {
    // errno is read right after fflush, before fclose can overwrite it; a close error counts only
    // when the flush succeeded, so the first failure is reported.
    int error = std::fflush(file) == 0 ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    return error;
}

#if defined(_WIN32)

std::wstring Wide(const std::string& path) { return WideFromUtf8(path); }

// Of the wide name: a narrow one would be read in the ANSI code page.
std::wstring FolderOf(const std::wstring& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::wstring(L".") : folder.wstring();
}

std::string Reason(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

// NUL and CON are no disk files; CreateFileW opens them as it opens any other name.
bool IsDiskFile(const std::wstring& path) {
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return true;  // not there: made as a disk file
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk;
}

#else

// The signal that ends a run part way must not leave its temporary file behind.
std::atomic<const char*> temporaryToRemove{nullptr};

extern "C" void RemoveTemporaryAndDie(int signal) {
    // Restoring the default action and raising again ends the process by the same signal, so its
    // parent sees the true cause.
    if (const char* path = temporaryToRemove.load()) unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RemoveOnSignals(const char* path) {
    temporaryToRemove = path;
    // The handler reads the path through temporaryToRemove, so temporary_ must keep its storage
    // until that pointer is cleared.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        // One that the caller chose to ignore (nohup) stays ignored.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction removing {};
        removing.sa_handler = RemoveTemporaryAndDie;
        sigemptyset(&removing.sa_mask);
        sigaction(signal, &removing, nullptr);
    }
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Read-write for all, less the umask, as the shell's ">" makes a file.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with a
    // umask of 022 the file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

#endif

}  // namespace

#if defined(_WIN32)

OutputFile::OutputFile(const std::string& path) : name_("'" + path + "'"), target_(path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw UsageError("cannot write " + name_ + ": " + std::strerror(EISDIR));
    // Such names are opened in place, since nothing could be renamed over them.
    if (!IsDiskFile(wide)) {
        file_ = _wfopen(wide.c_str(), L"wb");
        if (!file_) throw UsageError("cannot write " + name_ + ": " + std::strerror(errno));
        return;
    }
    std::wstring temporary(MAX_PATH + 1, L'\0');
    if (GetTempFileNameW(FolderOf(wide).c_str(), L"vcl", 0, temporary.data()) == 0)
        throw UsageError("cannot write " + name_ + ": " + Reason(GetLastError()));
    // GetTempFileNameW also creates the file and fills a fixed buffer; cutting at the terminator
    // keeps trailing zeros out of the UTF-8 copy.
    temporary.resize(wcslen(temporary.c_str()));
    temporary_ = Utf8FromWide(temporary.c_str());
    file_ = _wfopen(temporary.c_str(), L"wb");
    if (!file_) {
        const int error = errno;
        DeleteFileW(temporary.c_str());
        temporary_.clear();
        throw UsageError("cannot write " + name_ + ": " + std::strerror(error));
    }
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    if (!committed_ && !temporary_.empty()) DeleteFileW(Wide(temporary_).c_str());
}

void OutputFile::Commit() {
    if (const int error = FlushAndClose(std::exchange(file_, nullptr)); error != 0) Failed(error);
    if (temporary_.empty()) return;
    // On failure committed_ stays false and the destructor deletes the temporary.
    if (!MoveFileExW(Wide(temporary_).c_str(), Wide(target_).c_str(), MOVEFILE_REPLACE_EXISTING))
        throw BadData("cannot write " + name_ + ": " + Reason(GetLastError()));
    committed_ = true;
}

#else

OutputFile::OutputFile(const std::string& path) : name_("'" + path + "'"), target_(path) {
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) throw UsageError("cannot write " + name_ + ": " + std::strerror(EISDIR));
    // Written directly with temporary_ left empty, so Commit only flushes and closes it.
    if (exists && !S_ISREG(status.st_mode)) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) throw UsageError("cannot write " + name_ + ": " + std::strerror(errno));
        return;
    }
    // A symbolic link is resolved so the temporary goes beside the file it leads to and that file
    // is replaced; if realpath fails, the link itself is replaced.
    if (struct stat link{}; exists && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved) target_ = resolved;
        std::free(resolved);
    }
    temporary_ = FolderOf(target_) + "/.vantrel-codec-XXXXXX";
    // mkstemp rewrites the six X characters in place and creates the file exclusively, hence the
    // writable data().
    const int descriptor = mkstemp(temporary_.data());
    if (descriptor < 0) {
        const int error = errno;
        temporary_.clear();
        throw UsageError("cannot write " + name_ + ": " + std::strerror(error));
    }
    RemoveOnSignals(temporary_.c_str());
    // The file that takes the place of an existing one keeps its permissions.
    fchmod(descriptor, exists ? status.st_mode & 07777 : NewFileMode());
    file_ = fdopen(descriptor, "wb");
    if (!file_) {
        const int error = errno;
        close(descriptor);
        unlink(temporary_.c_str());
        temporaryToRemove = nullptr;
        throw UsageError("cannot write " + name_ + ": " + std::strerror(error));
    }
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    // After a successful rename the temporary's name is the target, so unlinking it would delete
    // the finished output.
    if (committed_ || temporary_.empty()) return;
    unlink(temporary_.c_str());
    temporaryToRemove = nullptr;
}

void OutputFile::Commit() {
    if (const int error = FlushAndClose(std::exchange(file_, nullptr)); error != 0) Failed(error);
    if (temporary_.empty()) return;
    // A rename within one folder replaces the target in one step: readers see the old file or the
    // whole new one.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Failed(errno);
    committed_ = true;
    temporaryToRemove = nullptr;
}

#endif

void OutputFile::Write(std::string_view bytes) {
    if (!WriteInSlices(file_, bytes)) Failed(errno);
}

void OutputFile::Failed(int error) const {
    if (error == EPIPE) throw OutputClosed();
    throw BadData("cannot write " + name_ + ": " + std::strerror(error));
}

}  // namespace vantrel::cli
