// SPDX-License-Identifier: MIT
#include "framework/platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "framework/platform/Bitmap.h"
#include "framework/platform/Png.h"

namespace zvx::cli {
namespace {

// The length of the well-formed UTF-8 sequence at `i` (1 to 4), or 0 when
// the byte there does not start one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (i + n > text.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return n;
}

// Appends `text` with every byte that is not printable escaped: control
// bytes, C1 controls (U+0080..U+009F, two bytes in UTF-8), and bytes that
// are not part of well-formed UTF-8 (a lone 0x9B is a terminal's CSI).
void AppendEscaped(std::string& out, std::string_view text, bool escapeBackslash) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto hex = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\\' && escapeBackslash) out += "\\\\";
    else if (c < 0x20 || c == 0x7F) hex(c);
    else if (c < 0x80) out += char(c);
    else if (const size_t n = SequenceLength(text, i); n == 0) hex(c);
    else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      hex(c);
      hex(static_cast<unsigned char>(text[++i]));
    } else {
      out.append(text.substr(i, n));
      i += n - 1;
    }
  }
}

bool Continues(std::string_view text, size_t i) {
  return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

// At most `limit` bytes of `text`, cut before a UTF-8 sequence.
std::string_view Head(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t n = limit;
  while (n > 0 && Continues(text, n)) --n;
  return text.substr(0, n);
}

// At most `limit` bytes from the end of `text`, from a UTF-8 sequence on.
std::string_view Tail(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t n = text.size() - limit;
  while (Continues(text, n)) ++n;
  return text.substr(n);
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out = "'";
  if (text.size() <= kQuotedBytes) {
    AppendEscaped(out, text, true);
  } else {
    // The start and the end (a path's file name) of a long value.
    AppendEscaped(out, Head(text, kQuotedBytes / 2 - 4), true);
    out += "...";
    AppendEscaped(out, Tail(text, kQuotedBytes / 2), true);
  }
  return out + '\'';
}

std::string OneLine(std::string_view message) {
  std::string out;
  AppendEscaped(out, Head(message, kMessageBytes), false);
  if (message.size() > kMessageBytes) out += "...";
  return out;
}

int64_t ParseInteger(std::string_view option, std::string_view text, int64_t lo, int64_t hi) {
  int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && *first == '+') ++first;  // "+5" is five; "+" alone is nothing
  const auto [p, ec] = std::from_chars(first, last, v);
  if (text.empty() || first == last || ec != std::errc() || p != last || v < lo || v > hi)
    throw UsageError(std::string(option) + ": " + Quote(text) + " is not a whole number from " +
                     std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::string UnknownTheme(std::string_view name, std::vector<std::string> registered) {
  std::stable_sort(registered.begin(), registered.end(),
                   [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; });
  return "unknown theme " + Quote(name) + "; registered themes: " + JoinNames(registered);
}

std::string UnknownEnvironment(std::string_view name, const std::vector<std::string>& known) {
  return "unknown environment " + Quote(name) + "; expected one of " + JoinNames(known);
}

void WritePicture(std::string_view option, Bitmap&& image, const std::string& path) {
  const std::string prefix = std::string(option) + ": cannot write " + Quote(path) + ": ";
  if (image.Empty()) throw RuntimeError(prefix + "the image could not be made");
  std::string error;
  OutputFailure failure = OutputFailure::None;
  if (WritePng(std::move(image), path, &error, &failure)) return;
  if (failure == OutputFailure::Unusable) throw UsageError(prefix + error);
  throw RuntimeError(prefix + error);
}

void RequireValue(std::string_view option, std::string_view text) {
  if (text.empty()) throw UsageError(std::string(option) + ": the value is empty");
}

void FinishProcess(int status) {
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  std::exit(status);
#else
  std::_Exit(status);
#endif
}

void PrintError(const char* program, std::string_view message) {
  const std::string line = std::string(program) + ": " + OneLine(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

int RunMain(const char* program, const std::function<int()>& body) {
  int status = kExitFailure;
  try {
    status = body();
  } catch (const UsageError& e) {
    PrintError(program, e.what());
    status = kExitUsage;
  } catch (const RuntimeError& e) {
    PrintError(program, e.what());
    status = kExitFailure;
  } catch (const std::bad_alloc&) {
    PrintError(program, "out of memory");
    status = kExitFailure;
  } catch (const std::exception& e) {
    PrintError(program, std::string("internal error: ") + e.what());
    status = kExitFailure;
  } catch (...) {
    PrintError(program, "internal error");
    status = kExitFailure;
  }
  // Everything printed must have reached its file: a full disk behind
  // standard output is a failure, not a success.
  std::cout.flush();
  errno = 0;
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) {
    // One line: a failure already reported stands for this one too.
    const int e = errno;
    if (status == kExitOk) {
      PrintError(program, std::string("cannot write standard output: ") + (e ? std::strerror(e) : "write error"));
      status = kExitFailure;
    }
    std::clearerr(stdout);
  }
  return status;
}

}  // namespace zvx::cli
