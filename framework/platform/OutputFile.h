// SPDX-License-Identifier: MIT
// Writing an output file safely: only a regular file or a new name is ever
// written; the bytes go to a temporary file beside the target, which is
// renamed over it once complete. The temporary file is removed on every
// failure, also when the process is interrupted (SIGINT, SIGTERM, SIGHUP)
// or reaches its file-size limit (SIGXFSZ is ignored while a file is open,
// so the write fails with EFBIG instead of killing the process).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zvx {

// Why an output file could not be written.
enum class OutputFailure {
  None,
  Unusable,  // the target is not a regular file or new name, or its folder cannot take it
  Write,     // writing failed on the way (full disk, file-size limit, I/O error)
};

// Checks, without creating anything, that `path` may be written: a new name
// in an existing folder, or an existing regular file (also through a symbolic
// link). Refuses a folder (also "dir/"), a device node, a FIFO, a socket, a
// dangling link. Returns the empty string when it may, else why not.
std::string CheckOutputPath(const std::string& path);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // An uncommitted file's temporary file is removed.
  ~OutputFile();

  // Checks the target (see CheckOutputPath) and creates the temporary file.
  bool Open(const std::string& path);
  // Buffers the bytes; false once writing has failed (the producer stops).
  bool Write(const void* data, size_t size);
  // Writes out what is buffered, syncs, and renames the temporary file over
  // the target. After a failure nothing of it is left.
  bool Commit();
  // Removes the temporary file; the target is untouched.
  void Abandon();

  OutputFailure Failure() const { return failure_; }
  const std::string& Error() const { return error_; }
  const std::string& Target() const { return target_; }

 private:
  bool Fail(OutputFailure kind, const std::string& message);
  bool Flush();

  std::string target_;  // the file finally written (a link's target when the path is a link)
  std::string temp_;
  int fd_ = -1;
  int slot_ = -1;  // the signal handlers' record of the temporary file
  std::vector<uint8_t> buffer_;
  OutputFailure failure_ = OutputFailure::None;
  std::string error_;
};

}  // namespace zvx
