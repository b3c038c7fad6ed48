// SPDX-License-Identifier: MIT
// What every command-line program of the project shares: exit statuses, the
// two kinds of failure, one-line messages with the offending values quoted,
// checked numbers, and a main() wrapper that lets nothing escape.
//
//   0  success
//   1  a runtime failure: a write error, a full disk, missing text faces
//   2  a bad argument or unusable input (nothing is written)
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zvx {
class Bitmap;
}

namespace zvx::cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The lines every --help ends with.
constexpr const char* kExitStatusHelp =
    "Exit status: 0 success; 1 a runtime failure (write error, full disk, missing text faces);\n"
    "2 a bad argument or unusable input (nothing is written).";

// A bad argument or unusable input: exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failure of the run itself (writing, fonts): exit status 1.
struct RuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of a value that a message quotes, and of a whole message.
constexpr size_t kQuotedBytes = 72;
constexpr size_t kMessageBytes = 1024;

// `text` between single quotes, control bytes (and backslashes) escaped as
// \n, \t, \xHH, so that a quoted value can never break a message's line or
// reach the terminal as a control sequence; so are C1 controls and bytes
// that are not well-formed UTF-8. A value longer than kQuotedBytes is cut
// to its start and end: 'first bytes...last bytes'.
std::string Quote(std::string_view text);

// The message with every byte that is not printable escaped: one printable
// line, cut with "..." after kMessageBytes.
std::string OneLine(std::string_view message);

// A whole decimal number from `lo` to `hi`; anything else (empty, signs on
// their own, trailing text, out of range) is a UsageError naming `option`.
int64_t ParseInteger(std::string_view option, std::string_view text, int64_t lo, int64_t hi);

// The one message for a theme or desktop that is not known, listing those
// that are: "unknown theme 'NAME'; registered themes: A, B" (case ignored in
// the order, as the theme list shows them) and "unknown environment 'NAME';
// expected one of Classic, Blue" (in the order given).
std::string UnknownTheme(std::string_view name, std::vector<std::string> registered);
std::string UnknownEnvironment(std::string_view name, const std::vector<std::string>& known);

// A value that must not be empty.
void RequireValue(std::string_view option, std::string_view text);

// Writes `image` as an 8-bit RGB PNG to `path` (see OutputFile), the one
// writer of every program's pictures: a target that cannot take a file is a
// UsageError, a failure on the way (full disk, file-size limit) a
// RuntimeError, both "OPTION: cannot write 'PATH': why". The image is
// consumed. An empty image is a RuntimeError.
void WritePicture(std::string_view option, Bitmap&& image, const std::string& path);

// Runs `body` and turns every way out of it into an exit status with one
// line "PROGRAM: message" on standard error: UsageError -> 2, RuntimeError,
// exhausted memory or any other exception -> 1. Afterwards standard output
// is flushed; a failed write there (a full disk, a closed pipe) is status 1.
int RunMain(const char* program, const std::function<int()>& body);

// Ends a one-shot program whose output is complete: the system takes back its
// memory and mappings at once, which is quicker than running the destructors
// of everything it built. The sanitizer build exits the usual way, so that
// its leak check still runs.
[[noreturn]] void FinishProcess(int status);

// Prints "PROGRAM: message" as one line on standard error.
void PrintError(const char* program, std::string_view message);

}  // namespace zvx::cli
