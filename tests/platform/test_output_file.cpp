// SPDX-License-Identifier: MIT
// Output files: what may be written, atomic replacement, and no temporary
// file left behind by a failed write, a file-size limit or an interrupt.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/platform/OutputFile.h"
#include "framework/platform/Png.h"

using namespace zvx;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder holding one example of each kind of path a caller might name:
// regular file, folder, FIFO, links to these, and a link to nothing. Tests compare Names() with
// fixtures afterwards, so a leftover temporary file shows up as an extra name.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep test processes running side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("zvx-output-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // Leftovers must go first, because mkfifo and create_symlink fail on names that already exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "old.txt", std::ios::binary) << "old";
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    fs::create_symlink(dir / "folder", dir / "link-to-folder");
    fs::create_symlink(dir / "old.txt", dir / "link-to-old");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir, ec);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to match fixtures, which
    // must itself stay sorted and in step with SetUp.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const char* name) const {
    // A file that cannot be opened reads as an empty string, so a vanished old.txt fails a
    // comparison with "old".
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string P(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  const std::vector<std::string> fixtures = {"dangling", "fifo", "folder", "link-to-fifo",
                                             "link-to-folder", "link-to-old", "old.txt"};
};

TEST_F(OutputFileTest, RefusesEverythingButARegularFileOrANewNameBeforeWriting) {
  struct Case {
    std::string path;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"", "no file name"},
      {P("folder"), "folder"},
      {P("folder") + "/", "folder"},
      {P("new") + "/", "folder"},
      {P("fifo"), "FIFO"},
      {P("link-to-fifo"), "FIFO"},
      {P("link-to-folder"), "folder"},
      {P("dangling"), "dangling"},
      {"/dev/null", "device"},
      {"/dev/full", "device"},
      {P("missing/x.png"), "folder"},
      {P("old.txt/x.png"), "not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string why = CheckOutputPath(c.path);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    OutputFile file;
    EXPECT_FALSE(file.Open(c.path));
    EXPECT_EQ(file.Failure(), OutputFailure::Unusable);
    EXPECT_EQ(file.Error(), why);
    // A refused Open leaves an object on which Write and Commit must fail as well.
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(Names(), fixtures);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  for (const std::string& ok : {P("old.txt"), P("new.txt"), P("link-to-old")}) EXPECT_EQ(CheckOutputPath(ok), "") << ok;
}

TEST_F(OutputFileTest, ReplacesAtomicallyAndThroughALinkKeepsTheLink) {
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(P("old.txt"))) << file.Error();
    ASSERT_TRUE(file.Write("new ", 4));
    EXPECT_EQ(Read("old.txt"), "old");  // nothing visible before the commit
    ASSERT_TRUE(file.Write("contents", 8));
    ASSERT_TRUE(file.Commit()) << file.Error();
  }
  EXPECT_EQ(Read("old.txt"), "new contents");
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(P("link-to-old")));
    std::string big(300000, 'x');  // more than one buffer
    ASSERT_TRUE(file.Write(big.data(), big.size()));
    ASSERT_TRUE(file.Commit()) << file.Error();
  }
  // symlink_status looks at the link itself, while file_size below follows it. Together they show
  // that the link survived and its target got the new bytes.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link-to-old")));
  EXPECT_EQ(fs::file_size(dir / "old.txt"), 300000u);
  {
    // Abandoned (here: destroyed without commit): the target keeps its bytes.
    OutputFile file;
    ASSERT_TRUE(file.Open(P("old.txt")));
    ASSERT_TRUE(file.Write("lost", 4));
  }
  EXPECT_EQ(fs::file_size(dir / "old.txt"), 300000u);
  EXPECT_EQ(Names(), fixtures);
}

// Runs `body` in a child process and returns its wait status.
template <class F>
int InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    // _exit keeps the child from returning into the test runner and from flushing stdio buffers
    // copied from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(OutputFileTest, FileSizeLimitIsAWriteFailureThatLeavesNothing) {
  Bitmap big(300, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) big.SetPixelAt(x, y, uint32_t(x * 7919 + y * 104729) & 0xFFFFFF);
  const std::string target = P("old.txt");
  const int status = InChild([&] {
    const rlimit limit{4096, 4096};
    // Set in the child only, since an unprivileged process cannot raise a lowered hard limit
    // again. Writing past the limit also raises SIGXFSZ, which kills a process by default, hence
    // the WIFEXITED check below.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    OutputFailure failure = OutputFailure::None;
    const bool ok = WritePng(big, target, &error, &failure);
    // Exit code 0 means the expected write failure, 10 an unexpected success and 11 some other
    // failure.
    _exit(ok ? 10 : failure == OutputFailure::Write && error.find("too large") != std::string::npos ? 0 : 11);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read("old.txt"), "old");
  EXPECT_EQ(Names(), fixtures);
}

TEST_F(OutputFileTest, InterruptRemovesTheTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    const std::string target = P("old.txt");
    const int status = InChild([&] {
      OutputFile file;
      if (!file.Open(target) || !file.Write(std::string(100000, 'y').data(), 100000)) _exit(12);
      // Death by signal runs no destructors, so the cleanup cannot rely on the one that serves an
      // abandoned file. Exit code 13 would mean the process outlived the signal.
      raise(sig);
      _exit(13);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(Read("old.txt"), "old");
    EXPECT_EQ(Names(), fixtures);
  }
}

// A sink that takes only so many bytes.
PngSink ShortSink(size_t& room) {
  // The lambda holds a reference, so room must outlive the sink. A block that does not fit is
  // refused whole and room stays unchanged: with 40 left, 8 bytes leave 32, and then 33 are
  // refused.
  return [&room](const void*, size_t size) {
    if (size > room) return false;
    room -= size;
    return true;
  };
}

TEST(PngEncoder, AFailingSinkStopsTheEncoderQuietly) {
  Bitmap b(64, 64);
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, so these sizes run out at
  // the very start, right after the signature, and beyond the header.
  for (size_t room : {size_t(0), size_t(8), size_t(40), size_t(100)}) {
    // Declared inside the loop so that a message from an earlier round cannot satisfy the check
    // below.
    std::string error;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(EncodePng(b, ShortSink(room), &error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(error.empty());
  }
  size_t plenty = 1 << 20;
  std::string error;
  EXPECT_TRUE(EncodePng(b, ShortSink(plenty), &error)) << error;
  // Plenty of room is left, so this failure comes from the empty bitmap and not from the sink.
  EXPECT_FALSE(EncodePng(Bitmap(), ShortSink(plenty), &error));
}

}  // namespace
