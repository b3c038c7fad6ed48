// SPDX-License-Identifier: MIT
// The programs' shared command-line rules: quoting that keeps a message on
// one printable line, strictly checked numbers, and main()'s exit statuses.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

#include "framework/platform/CommandLine.h"

namespace zvx::cli {
namespace {

TEST(CommandLine, QuoteEscapesEveryControlByte) {
  const struct {
    // A std::string rather than a char pointer, so that the NUL case can carry its length: 8 bytes
    // with the zero in fourth place, where a pointer would end at "nul".
    std::string in, quoted;
  } cases[] = {
      {"", "''"},
      {"plain", "'plain'"},
      {"two\nlines", "'two\\nlines'"},
      {"\r\t", "'\\r\\t'"},
      {"\x1b[2J", "'\\x1B[2J'"},
      {std::string("nul\0byte", 8), "'nul\\x00byte'"},
      {"bell\x07", "'bell\\x07'"},
      {"del\x7f", "'del\\x7F'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\xc2\x9b" "31m", "'\\xC2\\x9B31m'"},  // the one-byte CSI in UTF-8
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},       // printable UTF-8 stays
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.in), c.quoted) << c.quoted;
  // OneLine adds no quotes and leaves a backslash single, where Quote doubles it.
  EXPECT_EQ(OneLine("a\nb\\c"), "a\\nb\\c");
}

TEST(CommandLine, ParseIntegerTakesOnlyWholeNumbersInRange) {
  EXPECT_EQ(ParseInteger("--n", "0", 0, 10), 0);
  EXPECT_EQ(ParseInteger("--n", "+7", 0, 10), 7);
  EXPECT_EQ(ParseInteger("--n", "-3", -5, 10), -3);
  EXPECT_EQ(ParseInteger("--n", "9223372036854775807", 0, LLONG_MAX), LLONG_MAX);
  // "11" and "-1" are well formed but outside 0 to 10; the twenty nines do not even fit a long
  // long.
  for (const char* bad : {"", "+", "-", " 1", "1 ", "1e3", "0x10", "11", "-1", "99999999999999999999", "1.0",
                          "\n", "--1", "++1"}) {
    SCOPED_TRACE(bad);
    try {
      ParseInteger("--n", bad, 0, 10);
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining strings
      // are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(message.rfind("--n: ", 0), 0u) << message;
      EXPECT_NE(message.find(Quote(bad)), std::string::npos) << message;
      EXPECT_NE(message.find("0 to 10"), std::string::npos) << message;
    }
  }
  EXPECT_THROW(RequireValue("--x", ""), UsageError);
  EXPECT_NO_THROW(RequireValue("--x", "v"));
}

TEST(CommandLine, RunMainTurnsEveryWayOutIntoAStatusAndOneLine) {
  const struct {
    // Lambdas without captures convert to this pointer; those that only throw need "-> int", or
    // their return type would be deduced as void.
    int (*body)();
    int status;
    const char* line;
  } cases[] = {
      {[] { return 0; }, 0, ""},
      {[] { return 1; }, 1, ""},
      {[]() -> int { throw UsageError("bad\nvalue"); }, 2, "prog: bad\\nvalue\n"},
      {[]() -> int { throw RuntimeError("disk full"); }, 1, "prog: disk full\n"},
      {[]() -> int { throw std::bad_alloc(); }, 1, "prog: out of memory\n"},
      {[]() -> int { throw std::logic_error("oops"); }, 1, "prog: internal error: oops\n"},
      {[]() -> int { throw 42; }, 1, "prog: internal error\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const int status = RunMain("prog", c.body);
    // Reading the text also ends the capture, which must happen before the next pass starts
    // another.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(status, c.status) << c.line;
  }
}

}  // namespace
}  // namespace zvx::cli
