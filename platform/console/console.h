// The command-line tools' console: texts to standard output as UTF-8, one key without echo.
#pragma once

#include <string_view>

namespace console {

// Write a text (UTF-8, every character in code page 437) to standard output, unbuffered as
// far as the caller can tell: it is on the terminal before the next key is read.
void Print(std::string_view text);

// Make sure everything printed so far has left the process.
void Flush();

// One byte from standard input without echo: raw mode on a terminal, a plain read from a pipe.
// Returns the byte (0 to 255), or -1 at end of input or on an error.
int ReadKeyNoEcho();

}  // namespace console
