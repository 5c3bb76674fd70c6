/*
 * Tracks the bytes read and, once a run has gone on for LongRun, rewrites one line on standard
 * error at most every 250 ms with the amount read, the share of a known total and the rate; the
 * destructor redraws the final figures and ends the line.
 */
#include "programs/vantrel-codec/Progress.h"

#include <cstdio>

namespace vantrel::cli {

namespace {

constexpr std::chrono::milliseconds Refresh{250};

// Built with snprintf into a local: MinGW's printf family does not read %zu or %llu everywhere.
std::string Mebibytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string ProgressLine(std::uint64_t read, std::optional<std::uint64_t> total, double seconds) {
    std::string line = Mebibytes(static_cast<double>(read));
    if (total) {
        line += " of " + Mebibytes(static_cast<double>(*total));
        // Integer percent, rounded down: 12.5 MiB of 512 MiB gives 2; a zero total or a read past
        // the total shows no percent.
        if (*total > 0 && read <= *total) line += " (" + std::to_string(read * 100 / *total) + "%)";
    }
    if (seconds > 0) line += ", " + Mebibytes(static_cast<double>(read) / seconds) + "/s";
    return line;
}

ProgressMeter::ProgressMeter(bool shown, std::optional<std::uint64_t> total)
    : shown_(shown), total_(total), start_(std::chrono::steady_clock::now()), lastShown_(start_) {}

ProgressMeter::~ProgressMeter() {
    // lineWidth_ stays 0 until Show runs, so a short or hidden run prints nothing here.
    if (lineWidth_ == 0) return;
    Show(std::chrono::steady_clock::now());
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

void ProgressMeter::Read(std::uint64_t bytes) {
    read_ += bytes;
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < LongRun || now - lastShown_ < Refresh) return;
    Show(now);
}

void ProgressMeter::Show(std::chrono::steady_clock::time_point now) {
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::string line = "vantrel-codec: " + ProgressLine(read_, total_, seconds);
    const std::size_t width = line.size();
    // Spaces cover what is left of a longer line before.
    if (width < lineWidth_) line.append(lineWidth_ - width, ' ');
    lineWidth_ = width;
    std::fputs(("\r" + line).c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace vantrel::cli
