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

// Appends `text` with control bytes escaped; C1 controls (U+0080..U+009F,
// two bytes in UTF-8) count as control bytes too.
void AppendEscaped(std::string& out, std::string_view text, bool escapeBackslash) {
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\\' && escapeBackslash) out += "\\\\";
    else if (c < 0x20 || c == 0x7F) { out += "\\x"; out += kHex[c >> 4]; out += kHex[c & 15]; }
    else if (c1) {
      const auto d = static_cast<unsigned char>(text[++i]);
      out += "\\xC2\\x";
      out += kHex[d >> 4];
      out += kHex[d & 15];
    } else out += char(c);
  }
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out = "'";
  AppendEscaped(out, text, true);
  out += '\'';
  return out;
}

std::string OneLine(std::string_view message) {
  std::string out;
  AppendEscaped(out, message, false);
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
