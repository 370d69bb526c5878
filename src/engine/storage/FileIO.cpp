/*
 * Reads, writes, moves and deletes files through POSIX calls. Failures come back as false, with a
 * message in the caller's error string when one was passed. An atomic write goes through a
 * temporary file beside the target: write, flush to disk, close, rename over the target, then sync
 * the folder, so whoever opens the target gets the old content or the new, not a mixture. The hook
 * that runs just before that rename is shared by the whole process and kept behind a mutex.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string Errno() { return std::strerror(errno); }

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::function<void(const std::string&)>& Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// write() may take fewer bytes than offered, so the loop advances by what was taken: if 4 of 10
// bytes go out, the next call offers the other 6. On failure errno is left for the caller to
// report.
bool WriteFd(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is not an error worth reporting.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileIO::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIO::CreateFolders(const std::string& folder, std::string* error) {
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "cannot create the folder " + folder + ": " + ec.message());
    return false;
  }
  return true;
}

// Gives "a/b" for "a/b/c.txt", "/" for "/c.txt" and an empty text for "c.txt", which CreateFolders
// and SyncFolder take as the working directory.
std::string FileIO::FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileIO::Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // An absolute name ignores the folder.
  if (!name.empty() && name[0] == '/') return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool FileIO::ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string* error,
                     std::size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno());
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, "not a regular file");
    ::close(fd);
    return false;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    SetError(error, "the file is " + std::to_string(st.st_size) + " bytes long, more than the " +
                        std::to_string(maxBytes) + " allowed");
    ::close(fd);
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, Errno());
      ::close(fd);
      return false;
    }
    if (n == 0) break;  // shrank while reading
    done += static_cast<std::size_t>(n);
  }
  // Cuts the unread tail when the file ended early: 100 bytes expected and 60 read leaves 60.
  bytes.resize(done);
  ::close(fd);
  // Assigned only on success, so a failed read leaves the caller's buffer as it was.
  out = std::move(bytes);
  return true;
}

bool FileIO::ReadText(const std::string& path, std::string& out, std::string* error, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(path, bytes, error, maxBytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Truncates the target in place, so a failure midway leaves it partly written; WriteAtomic keeps
// the old content instead.
bool FileIO::WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  if (!CreateFolders(FolderOf(path), error)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, Errno());
    return false;
  }
  bool ok = WriteFd(fd, bytes.data(), bytes.size());
  if (!ok) SetError(error, Errno());
  // close() can be the first call to report a failed write, but an earlier error keeps its own
  // message.
  if (::close(fd) != 0 && ok) {
    SetError(error, Errno());
    ok = false;
  }
  return ok;
}

bool FileIO::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  const std::string folder = FolderOf(path);
  if (!CreateFolders(folder, error)) return false;
  // In the same folder as the target, because rename() cannot cross file systems.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + temp + ": " + Errno());
    return false;
  }
  bool ok = WriteFd(fd, bytes.data(), bytes.size());
  // The data must reach the disk before the rename, or a power loss could leave the new name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  // The message is built before close(), which may change errno.
  if (!ok) SetError(error, "cannot write " + temp + ": " + Errno());
  if (::close(fd) != 0 && ok) {
    SetError(error, "cannot write " + temp + ": " + Errno());
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  {
    // Copied under the lock and called outside it, so a hook may itself replace the hook without
    // deadlocking.
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard<std::mutex> guard(HookLock());
      hook = Hook();
    }
    if (hook) hook(temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path + ": " + Errno());
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool FileIO::WriteAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool FileIO::Move(const std::string& from, const std::string& to, std::string* error) {
  // An existing file at the destination is replaced; a destination on another file system fails.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    SetError(error, "cannot move " + from + " to " + to + ": " + Errno());
    return false;
  }
  SyncFolder(FolderOf(to));
  return true;
}

bool FileIO::Delete(const std::string& path, std::string* error) {
  // A file that is already gone counts as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    SetError(error, Errno());
    return false;
  }
  return true;
}

void FileIO::SetBeforeReplaceHookForTest(std::function<void(const std::string&)> hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hook() = std::move(hook);
}

}  // namespace engine
