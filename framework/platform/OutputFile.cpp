// SPDX-License-Identifier: MIT
#include "framework/platform/OutputFile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zvx {
namespace {

// Output is gathered up to this size before it goes to the file, so many small writes cost few
// system calls.
constexpr size_t kBufferSize = 64 * 1024;

// ---- Temporary files the signal handlers remove ---------------------------------------

// A fixed table, so that a handler only reads memory that is always there.
constexpr int kSlots = 16;
// The path is a plain array because a signal handler must not touch the heap. It may be read only
// while `used` is true.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX + 1] = {};
};
Slot g_slots[kSlots];

// g_previous runs parallel to this list: entry k holds the action that kCaught[k] had before the
// handlers were installed.
constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kCaught)];
struct sigaction g_previousXfsz;
std::mutex g_mutex;  // guards the slots' allocation and the handlers' installation
int g_open = 0;      // open temporary files

// Uses only calls that are allowed in a signal handler, and takes no lock, since the interrupted
// thread might hold g_mutex.
void OnSignal(int sig) {
  const int saved = errno;
  for (Slot& s : g_slots)
    if (s.used.load(std::memory_order_acquire)) unlink(s.path);
  // Then the signal's previous meaning: usually the end of the process.
  for (size_t i = 0; i < std::size(kCaught); ++i)
    if (kCaught[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  errno = saved;
  // The signal is blocked while its own handler runs, so this one stays pending and is delivered
  // with the restored action once the handler returns.
  raise(sig);
}

// Registers a temporary file name; installs the handlers with the first one.
int Register(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (int i = 0; i < kSlots; ++i) {
    Slot& s = g_slots[i];
    if (s.used.load(std::memory_order_relaxed)) continue;
    // The path is written before `used` is set with release order. The handler's acquire load
    // therefore sees a complete name or skips the slot.
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    s.used.store(true, std::memory_order_release);
    if (g_open++ == 0) {
      struct sigaction act {};
      act.sa_handler = OnSignal;
      sigemptyset(&act.sa_mask);
      for (size_t k = 0; k < std::size(kCaught); ++k) sigaction(kCaught[k], &act, &g_previous[k]);
      struct sigaction ignore {};
      // With SIGXFSZ ignored, a write beyond the file size limit fails with EFBIG and is reported
      // by Flush, instead of ending the process.
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(SIGXFSZ, &ignore, &g_previousXfsz);
    }
    return i;
  }
  // With all slots taken the file can still be written; it is merely not in the handlers' table.
  // Unregister ignores -1, which keeps g_open balanced.
  return -1;
}

void Unregister(int slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_slots[slot].used.store(false, std::memory_order_release);
  // The last file to go puts the earlier signal actions back.
  if (--g_open == 0) {
    for (size_t k = 0; k < std::size(kCaught); ++k) sigaction(kCaught[k], &g_previous[k], nullptr);
    sigaction(SIGXFSZ, &g_previousXfsz, nullptr);
  }
}

// Blocks the caught signals while a temporary file is created and recorded,
// so that an interrupt cannot fall between the two.
class BlockSignals {
 public:
  BlockSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kCaught) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  // Restores the saved mask instead of unblocking, so signals the caller had blocked already stay
  // blocked.
  ~BlockSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", which would be empty if it were
// cut at the slash.
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

// Failures that say the place cannot take a file (exit status 2), rather
// than that writing failed on the way (status 1).
bool PathProblem(int e) {
  return e == ENOENT || e == ENOTDIR || e == EACCES || e == EPERM || e == EROFS || e == EISDIR ||
         e == ENAMETOOLONG || e == ELOOP || e == EEXIST || e == EXDEV || e == EBUSY;
}

}  // namespace

// Returns an empty string when the path can be used, otherwise the reason. Nothing is created, so
// a missing write permission shows only when Open makes its temporary file.
std::string CheckOutputPath(const std::string& path) {
  if (path.empty()) return "no file name given";
  if (path.back() == '/') return "the name ends in '/', so it names a folder";
  if (path.size() > PATH_MAX - 32) return std::strerror(ENAMETOOLONG);
  struct stat st {};
  // lstat sees a link itself, which lets a dangling link be told from a file that does not exist
  // yet.
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "it is a dangling symbolic link" : std::strerror(errno);
      if (!S_ISREG(st.st_mode)) return std::string(KindOf(st.st_mode)) + " (through a symbolic link)";
      return {};
    }
    if (!S_ISREG(st.st_mode)) return KindOf(st.st_mode);
    return {};
  }
  if (errno == ENOTDIR) return "a part of the path is not a folder";
  if (errno != ENOENT) return std::strerror(errno);
  // The file itself is absent, which is fine as long as its folder exists.
  const std::string folder = Folder(path);
  if (stat(folder.c_str(), &st) != 0) return "the folder cannot be used: " + std::string(std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return "'" + folder + "' is not a folder";
  return {};
}

OutputFile::~OutputFile() { Abandon(); }

// Always returns false so that callers can return it directly. Only the first failure is kept
// until the next Open. The message is built before Abandon runs, whose calls may change errno.
bool OutputFile::Fail(OutputFailure kind, const std::string& message) {
  Abandon();
  if (failure_ == OutputFailure::None) {
    failure_ = kind;
    error_ = message;
  }
  return false;
}

bool OutputFile::Open(const std::string& path) {
  // An object can be reused: an unfinished earlier file is dropped and its failure forgotten.
  Abandon();
  failure_ = OutputFailure::None;
  error_.clear();
  if (const std::string why = CheckOutputPath(path); !why.empty()) return Fail(OutputFailure::Unusable, why);
  target_ = path;
  struct stat st {};
  mode_t mode = 0;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Through a link: the file it names is replaced, the link stays.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return Fail(OutputFailure::Unusable, std::strerror(errno));
    target_ = resolved;
    std::free(resolved);
  }
  if (stat(target_.c_str(), &st) == 0) {
    // An existing target passes its permission bits on to the file that replaces it.
    mode = st.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const size_t slash = target_.rfind('/');
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // The temporary file lies in the target's own folder, so that rename stays within one file
  // system. Cutting the name at 200 characters leaves room for the eight that are added.
  std::string temp = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) + "." +
                     name.substr(0, 200) + ".XXXXXX";
  {
    BlockSignals block;
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
      const int e = errno;
      return Fail(PathProblem(e) ? OutputFailure::Unusable : OutputFailure::Write,
                  std::string("cannot create a file in its folder: ") + std::strerror(e));
    }
    fd_ = fd;
    temp_ = temp;
    slot_ = Register(temp_);
  }
  // mkostemp creates the file readable and writable by its owner only, so the intended mode has to
  // be set explicitly.
  if (fchmod(fd_, mode) != 0) return Fail(OutputFailure::Write, std::strerror(errno));
  buffer_.reserve(kBufferSize);
  return true;
}

bool OutputFile::Flush() {
  size_t done = 0;
  // write may take only part of the data, so the loop goes on from `done`; an interrupted call is
  // simply repeated.
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(OutputFailure::Write, std::strerror(errno));
    }
    if (n == 0) return Fail(OutputFailure::Write, "nothing could be written");
    done += size_t(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    // The buffer is never full here, because a full one is flushed below, so n is at least 1.
    // Writing 100000 bytes to an empty buffer flushes 65536 and keeps 34464 for later.
    const size_t n = std::min(size, kBufferSize - buffer_.size());
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    bytes += n;
    size -= n;
    if (buffer_.size() == kBufferSize && !Flush()) return false;
  }
  return true;
}

// The target changes only at the rename, after all data has been written, synced and closed. Any
// failure before that removes the temporary file and leaves the target as it was.
bool OutputFile::Commit() {
  if (fd_ < 0) return Fail(OutputFailure::Write, error_.empty() ? "the file is not open" : error_);
  if (!Flush()) return false;
  if (fsync(fd_) != 0) return Fail(OutputFailure::Write, std::strerror(errno));
  const int fd = fd_;
  // Cleared before close, so that Abandon does not close the same descriptor again if close
  // reports an error.
  fd_ = -1;
  if (close(fd) != 0) return Fail(OutputFailure::Write, std::strerror(errno));
  // The target may have changed since it was checked.
  struct stat st {};
  if (stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Fail(OutputFailure::Unusable, KindOf(st.st_mode));
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    return Fail(PathProblem(e) ? OutputFailure::Unusable : OutputFailure::Write,
                std::string("cannot put the finished file in place: ") + std::strerror(e));
  }
  // Forgetting the name keeps a later Abandon, including the destructor's, from trying to unlink
  // it.
  temp_.clear();
  Unregister(slot_);
  slot_ = -1;
  return true;
}

// Can be called in any state and repeatedly: each part is released only if held and then marked as
// gone. After a successful Commit it finds nothing left to remove.
void OutputFile::Abandon() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
  Unregister(slot_);
  slot_ = -1;
  buffer_.clear();
}

}  // namespace zvx
