#include "tools/vantrel-codec/Batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace vantrel::cli {

namespace {

// Lines a thread takes at a time: enough to make the shared counter cheap, few enough that the
// threads stay busy to the end of a short batch.
constexpr std::size_t ChunkLines = 64;

constexpr auto ProgressInterval = std::chrono::milliseconds(100);

}  // namespace

std::vector<LineResult> TransformLines(const std::vector<std::string_view>& lines, unsigned threads,
                                       const std::function<LineResult(std::string_view)>& transform,
                                       const std::function<void(std::size_t done)>& progress) {
    std::vector<LineResult> results(lines.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureMutex;

    auto work = [&] {
        try {
            while (!stop) {
                const std::size_t begin = next.fetch_add(ChunkLines);
                if (begin >= lines.size()) return;
                const std::size_t end = std::min(lines.size(), begin + ChunkLines);
                for (std::size_t i = begin; i < end; ++i) results[i] = transform(lines[i]);
                done += end - begin;
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            stop = true;
        }
    };

    std::vector<std::thread> workers;
    workers.reserve(std::max(threads, 1u));
    try {
        for (unsigned t = 0; t < std::max(threads, 1u); ++t) workers.emplace_back(work);
    } catch (...) {
        // Threads already started still hold references to this frame: they must finish first.
        stop = true;
        for (std::thread& worker : workers) worker.join();
        throw;
    }
    if (progress) {
        while (done < lines.size() && !stop) {
            progress(done);
            std::this_thread::sleep_for(ProgressInterval);
        }
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
    if (progress) progress(lines.size());
    return results;
}

}  // namespace vantrel::cli
