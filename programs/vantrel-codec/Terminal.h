// What differs between Linux and Windows: consoles, pipes, file names and arguments.
#pragma once

#include <cstdio>
#include <string>

namespace vantrel::cli {

// Puts standard input and output in binary mode, so that Windows neither turns "\n" into "\r\n" nor
// stops at a 0x1A byte. Does nothing elsewhere.
void UseBinaryStandardStreams();

// Makes a write to a closed pipe fail with EPIPE instead of killing the process, so that the tool can
// stop quietly and still end with its own status. Does nothing on Windows, which has no such signal.
void IgnoreBrokenPipeSignal();

// Asks for pipes of a MiB where standard input or output is a pipe (Linux; elsewhere, or when the
// system refuses, nothing changes). With the default 64 KiB, the tool and the program at the other end
// trade places for every 64 KiB, and when every core is busy converting, each trade waits for the
// scheduler, which made -j 2 on two cores slower through a pipe than -j 1 (docs/performance.md).
void WidenStandardPipes();

// True when standard error is a terminal, where progress is worth showing.
bool StandardErrorIsTerminal();

// Writes "vantrel-codec: <message>" and a line end to standard error, the one form of every message.
void Report(const std::string& message);

// fopen(path, "rb"), for a path in UTF-8: on Windows through the wide-character file functions, so that
// names outside the ANSI code page open.
std::FILE* OpenForReading(const std::string& path);

// The bytes a key given on the command line (in UTF-8) stands for: on Windows, the ANSI code page, as a
// program that reads its arguments as char strings has always seen them; elsewhere the same bytes.
std::string KeyFromArgument(const std::string& argument);

#if defined(_WIN32)
// A wide-character string from Windows as UTF-8, and back.
std::string Utf8FromWide(const wchar_t* text);
std::wstring WideFromUtf8(const std::string& text);
#endif

}  // namespace vantrel::cli
