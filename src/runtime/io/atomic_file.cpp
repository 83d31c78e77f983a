#include "runtime/io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {
namespace {

constexpr std::size_t chunk_bytes = 64 * 1024;

// Records "<action> <path>: <reason from errno>" and returns false.
bool fail(std::string* error, const char* action, const std::string& path) {
  const int code = errno;
  if (error) *error = std::string(action) + " " + path + ": " + std::strerror(code);
  return false;
}

// Owns a file descriptor for the length of a call.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
  int close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Feeds the bytes of fd to sink chunk by chunk. Returns false on a read error (errno set) or
// as soon as sink returns false.
template <class Sink>
bool read_chunks(int fd, Sink&& sink) {
  std::string buffer(chunk_bytes, '\0');  // on the heap: the browser build has a small stack
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
  }
}

void report_too_large(std::string* error, const std::string& path, std::size_t max_bytes) {
  if (error) *error = path + " is larger than " + std::to_string(max_bytes) + " bytes";
}

// A temporary file beside its target. It is removed when it goes out of scope unless commit()
// has renamed it over the target.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    fd_.close();
    if (!path_.empty() && !committed_) ::unlink(path_.c_str());
  }

  bool create(const std::string& target, std::string* error) {
    static unsigned counter = 0;
    const std::string stem = target + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate = stem + std::to_string(counter++);
      const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        path_ = candidate;
        fd_.reset(fd);
        return true;
      }
      if (errno != EEXIST) return fail(error, "cannot create a temporary file for", target);
    }
    return fail(error, "cannot create a temporary file for", target);
  }

  bool write(std::string_view bytes, std::string* error) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(error, "cannot write", path_);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // Flushes to disk and renames over target; then syncs the folder so the rename itself lasts.
  bool commit(const std::string& target, std::string* error) {
    if (::fsync(fd_.get()) != 0) return fail(error, "cannot flush", path_);
    if (fd_.close() != 0) return fail(error, "cannot close", path_);
    if (::rename(path_.c_str(), target.c_str()) != 0) return fail(error, "cannot replace", target);
    committed_ = true;
    sync_folder(target);
    return true;
  }

 private:
  // Best effort: some file systems (the browser's among them) cannot sync a folder, and the
  // data is already in place by now.
  static void sync_folder(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
  }

  Fd fd_{-1};
  std::string path_;
  bool committed_ = false;
};

bool keep_backup(const std::string& path, std::string* error) {
  if (!file_exists(path)) return true;
  return copy_file(path, path + ".bak", error);
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error) {
  TempFile temp;
  return temp.create(path, error) && temp.write(bytes, error) && keep_backup(path, error) &&
         temp.commit(path, error);
}

std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes,
                                     std::string* error) {
  Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!in.valid() || ::fstat(in.get(), &info) != 0) {
    fail(error, "cannot open", path);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = path + " is not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(info.st_size) > max_bytes) {
    report_too_large(error, path, max_bytes);
    return std::nullopt;
  }
  // Read to the end rather than trusting the size, in case the file grows meanwhile.
  std::string bytes;
  bool fits = true;
  const bool read = read_chunks(in.get(), [&](std::string_view chunk) {
    fits = bytes.size() + chunk.size() <= max_bytes;
    if (fits) bytes.append(chunk);
    return fits;
  });
  if (!fits) {
    report_too_large(error, path, max_bytes);
    return std::nullopt;
  }
  if (!read) {
    fail(error, "cannot read", path);
    return std::nullopt;
  }
  return bytes;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool remove_file(const std::string& path, std::string* error) {
  return ::unlink(path.c_str()) == 0 || fail(error, "cannot remove", path);
}

bool rename_file(const std::string& from, const std::string& to, std::string* error) {
  return ::rename(from.c_str(), to.c_str()) == 0 || fail(error, "cannot move", from);
}

bool copy_file(const std::string& from, const std::string& to, std::string* error) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return fail(error, "cannot open", from);
  TempFile temp;
  if (!temp.create(to, error)) return false;
  bool written = true;
  const bool read = read_chunks(in.get(), [&](std::string_view chunk) {
    written = temp.write(chunk, error);
    return written;
  });
  if (!written) return false;
  if (!read) return fail(error, "cannot read", from);
  return temp.commit(to, error);
}

}  // namespace rt
