// What differs between Linux and Windows consoles.
#pragma once

#include <string>

namespace vantrel::cli {

// Puts standard input and output in binary mode, so that Windows neither turns "\n" into "\r\n" nor
// stops at a 0x1A byte. Does nothing elsewhere.
void UseBinaryStandardStreams();

// True when standard error is a terminal, where progress is worth showing.
bool StandardErrorIsTerminal();

// Writes "vantrel-codec: <message>" and a line end to standard error, the one form of every message.
void Report(const std::string& message);

}  // namespace vantrel::cli
