// Files and folders. The game's paths use "\" and come from a data set made on a system that
// ignores case; here "\" becomes "/" and a name that is missing as spelt is looked up again
// ignoring case, one path component at a time.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/platform.h"

namespace kit {

namespace {

std::string to_slashes(std::string path) {
  for (auto& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool exists_exactly(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// The entries of an open folder, without "." and ".."; from its start again when it was read
// before. False when it cannot be read.
bool list_fd(int folder, bool read_before, std::vector<std::string>& names) {
  names.clear();
  if (read_before && lseek(folder, 0, SEEK_SET) != 0) return false;
  alignas(8) char buffer[16384];
  while (true) {
    const ssize_t n = getdents64(folder, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      names.clear();
      return false;
    }
    if (n == 0) return true;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
      at += entry->d_reclen;
    }
  }
}

// The entry of an open folder whose name equals name ignoring ASCII case (the smallest such
// name, so the choice does not depend on the folder's order); empty when there is none.
std::string find_ignoring_case_in(int folder, bool read_before, const std::string& name) {
  std::vector<std::string> names;
  list_fd(folder, read_before, names);
  std::string best;
  for (const std::string& entry : names)
    if (strcasecmp(entry.c_str(), name.c_str()) == 0 && (best.empty() || best > entry))
      best = entry;
  return best;
}

// The same in the folder at a path.
std::string find_ignoring_case(const std::string& folder, const std::string& name) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string best = find_ignoring_case_in(fd, false, name);
  close(fd);
  return best;
}

// The path with each missing component replaced by its match ignoring case; empty when some
// component has no match. Only the folder part when folders_only is set.
std::string resolve_ignoring_case(const std::string& path, bool folders_only) {
  std::string done = path.size() && path[0] == '/' ? "/" : "";
  size_t start = done.size();
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    bool last = end == std::string::npos;
    if (last) end = path.size();
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) {
      if (last) break;
      continue;
    }
    std::string candidate = done + part;
    if (!(last && folders_only) && part != "." && part != ".." && !exists_exactly(candidate)) {
      std::string match = find_ignoring_case(done.empty() ? "." : done, part);
      if (match.empty()) return {};
      candidate = done + match;
    }
    done = last ? candidate : candidate + "/";
    if (last) break;
  }
  return done;
}

bool is_regular(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether two existing paths are one folder however they are written ("$HOME/", "$HOME/.", a
// link to it).
bool same_folder(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h ? std::string(h) : std::string();
}

// XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs, with $HOME expanded.
std::string xdg_documents_setting() {
  if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env) return env;
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  std::string config = config_env && *config_env ? std::string(config_env) : home() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
    return value;
  }
  return {};
}

}  // namespace

std::string current_directory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  std::string dir(buffer.data());
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool documents_folder(std::string& out) {
  out.clear();
  std::string xdg = xdg_documents_setting();
  // xdg-user-dirs treats a documents folder equal to HOME as "not set" (it writes "$HOME/").
  if (!xdg.empty() && xdg[0] == '/' && is_folder(xdg) && !same_folder(xdg, home())) {
    out = xdg;
    return true;
  }
  if (!home().empty() && is_folder(home() + "/Documents")) {
    out = home() + "/Documents";
    return true;
  }
  return false;
}

bool appdata_folder(std::string& out) {
  out.clear();
  const char* env = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (env && env[0] == '/') {
    folder = env;
  } else if (!home().empty()) {
    folder = home() + "/.local/share";
  } else {
    return false;
  }
  // The data home is the system's to provide; make it when it is missing, as the desktop would.
  if (!is_folder(folder)) {
    size_t pos = 0;
    while ((pos = folder.find('/', pos + 1)) != std::string::npos) mkdir(folder.substr(0, pos).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    if (!is_folder(folder)) return false;
  }
  out = folder;
  return true;
}

bool make_directory(const std::string& path) {
  std::string p = to_slashes(path);
  if (p.empty()) return false;
  if (mkdir(p.c_str(), 0755) == 0) return true;
  if (errno != EEXIST) return false;
  // Already there: only a real folder counts, never a link to one.
  struct stat st{};
  return lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool file_exists(const std::string& path) {
  std::string p = to_slashes(path);
  if (p.empty()) return false;
  if (is_regular(p)) return true;
  std::string found = resolve_ignoring_case(p, false);
  return !found.empty() && is_regular(found);
}

FILE* open_file(const std::string& path, const char* mode) {
  std::string p = to_slashes(path);
  if (p.empty() || !mode) return nullptr;
  FILE* f = std::fopen(p.c_str(), mode);
  if (f || errno != ENOENT) return f;
  // Reading looks the whole name up ignoring case; writing finds the folders that way and
  // keeps the file's own spelling.
  bool reading = mode[0] == 'r';
  std::string found = resolve_ignoring_case(p, !reading);
  if (found.empty() || found == p) return nullptr;
  return std::fopen(found.c_str(), mode);
}

namespace {

// The descriptor of a regular file opened for reading (path relative to the folder's
// descriptor, or AT_FDCWD), its length in size; -1 with errno ENOENT when nothing is there,
// EISDIR for a folder, EINVAL for another kind of file. Without blocking the descriptor keeps
// O_NONBLOCK, which reads of a regular file ignore on local disks.
int open_regular_fd(int folder, const std::string& path, uint64_t& size, bool blocking) {
  size = 0;
  std::string p = to_slashes(path);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  // Without O_NONBLOCK opening a pipe would wait for a writer that never comes.
  int fd = openat(folder, p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    const std::string found = folder == AT_FDCWD ? resolve_ignoring_case(p, false)
                                                 : find_ignoring_case_in(folder, true, p);
    if (found.empty() || found == p) {
      errno = ENOENT;
      return -1;
    }
    fd = openat(folder, found.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return -1;
  struct stat st{};
  // Only O_NONBLOCK among the flags that F_SETFL changes was set: clearing them all clears it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (blocking && fcntl(fd, F_SETFL, 0) != 0)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? errno : EINVAL;
    close(fd);
    errno = error;
    return -1;
  }
  size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return fd;
}

}  // namespace

FILE* open_regular_file(const std::string& path) {
  uint64_t size = 0;
  const int fd = open_regular_fd(AT_FDCWD, path, size, true);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

void Descriptor::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

bool ReadOnlyFile::open(const std::string& path) { return open_at(AT_FDCWD, path); }

bool ReadOnlyFile::open_at(int folder, const std::string& path) {
  fd_.reset();
  failed_ = false;
  blocking_ = false;
  // One call fewer for each file: the flag is cleared only where a read finds it matters.
  fd_.reset(open_regular_fd(folder, path, size_, false));
  return is_open();
}

bool OpenFolder::open(const std::string& path) {
  fd_.reset();
  listed_ = false;
  std::string p = to_slashes(path);
  if (p.empty()) return false;
  fd_.reset(::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd_.get() < 0 && errno == ENOENT) {
    const std::string found = resolve_ignoring_case(p, false);
    if (!found.empty() && found != p)
      fd_.reset(::open(found.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  return fd_.get() >= 0;
}

bool OpenFolder::list(std::vector<std::string>& names) const {
  names.clear();
  const bool read_before = listed_;
  listed_ = true;
  return fd_.get() >= 0 && list_fd(fd_.get(), read_before, names);
}

bool OpenFolder::open_file(const std::string& name, ReadOnlyFile& file) const {
  if (fd_.get() < 0) {
    errno = ENOENT;
    return false;
  }
  return file.open_at(fd_.get(), name);
}

size_t ReadOnlyFile::read(const ReadPiece* pieces, size_t count) {
  if (!is_open()) return 0;
  constexpr size_t kMostAtOnce = 64;
  iovec parts[kMostAtOnce];
  size_t done = 0;
  size_t next = 0;    // the first piece not yet handed to the system
  size_t filled = 0;  // bytes of that piece already read
  while (next < count) {
    size_t n = 0;
    for (size_t i = next; i < count && n < kMostAtOnce; ++i, ++n) {
      const size_t skip = i == next ? filled : 0;
      parts[n].iov_base = static_cast<uint8_t*>(pieces[i].data) + skip;
      parts[n].iov_len = pieces[i].size - skip;
    }
    const ssize_t got = readv(fd_.get(), parts, static_cast<int>(n));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN && !blocking_ && fcntl(fd_.get(), F_SETFL, 0) == 0) {
      blocking_ = true;
      continue;
    }
    if (got <= 0) {
      failed_ = failed_ || got < 0;
      break;
    }
    done += static_cast<size_t>(got);
    // Past the pieces now full, into the one the read stopped in.
    size_t left = static_cast<size_t>(got);
    while (next < count && left >= pieces[next].size - filled) {
      left -= pieces[next].size - filled;
      filled = 0;
      ++next;
    }
    filled += left;
  }
  return done;
}

bool read_file_start(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                     uint64_t& size) {
  out.clear();
  size = 0;
  ReadOnlyFile file;
  if (!file.open(path)) return false;
  size = file.size();
  // The buffer is sized once, to what the file holds up to the limit; only a file that grows
  // while it is read makes it longer.
  out.resize(static_cast<size_t>(std::min<uint64_t>(size, limit)));
  size_t have = file.read(out.data(), out.size());
  if (have == out.size()) {
    uint8_t block[4096];
    while (out.size() < limit) {
      const size_t want = std::min(sizeof block, limit - out.size());
      const size_t n = file.read(block, want);
      out.insert(out.end(), block, block + n);
      have += n;
      if (n < want) break;
    }
  }
  out.resize(have);
  if (file.failed()) out.clear();
  // A file that grew while it was read is as long as what was read, at least.
  size = std::max<uint64_t>(size, out.size());
  return !file.failed();
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& out) {
  uint64_t size = 0;
  return read_file_start(path, SIZE_MAX, out, size);
}

std::string display_path(const std::string& path) {
  std::string p = to_slashes(path);
  if (p.empty() || p[0] != '/') p = current_directory() + "/" + p;
  // The game's folder names end with a separator; the name of a folder does not.
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

FolderAccess folder_access(const std::string& path, std::string& why) {
  why.clear();
  std::string p = to_slashes(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return FolderAccess::kMissing;
  if (!exists_exactly(p)) {
    p = resolve_ignoring_case(p, false);
    if (p.empty()) return FolderAccess::kMissing;
  }
  if (!is_folder(p)) {
    why = "not a folder";
    return FolderAccess::kUnreadable;
  }
  // Listing is not enough: the files inside are opened through the folder.
  DIR* dir = opendir(p.c_str());
  if (dir != nullptr) closedir(dir);
  if (dir == nullptr || access(p.c_str(), X_OK) != 0) {
    why = std::strerror(errno);
    return FolderAccess::kUnreadable;
  }
  return FolderAccess::kReadable;
}

int remove_file(const std::string& path) {
  // A folder, a pipe or a device standing where a file is expected is never taken away.
  auto remove_if_file = [](const std::string& name) {
    struct stat st{};
    if (lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      errno = EPERM;
      return -1;
    }
    return unlink(name.c_str());
  };
  std::string p = to_slashes(path);
  if (remove_if_file(p) == 0) return 0;
  if (errno != ENOENT) return -1;
  std::string found = resolve_ignoring_case(p, false);
  if (found.empty() || found == p) return -1;
  return remove_if_file(found);
}

ReplaceResult replace_file(const std::string& path, const void* data, size_t size,
                           std::string& why) {
  why.clear();
  std::string p = to_slashes(path);
  if (p.empty()) {
    why = "no file name";
    return ReplaceResult::kCannotCreate;
  }
  // The folder may be spelt in another case on disk; the file keeps its own spelling.
  if (!exists_exactly(p)) {
    std::string found = resolve_ignoring_case(p, true);
    if (!found.empty()) p = found;
  }
  const std::string temp = p + ".new";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return ReplaceResult::kCannotCreate;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  bool written = true;
  while (done < size) {
    ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (written && fsync(fd) != 0) written = false;
  if (!written) why = std::strerror(errno);
  if (close(fd) != 0 && written) {
    written = false;
    why = std::strerror(errno);
  }
  if (!written) {
    unlink(temp.c_str());
    return ReplaceResult::kWriteFailed;
  }
  if (rename(temp.c_str(), p.c_str()) != 0) {
    why = std::strerror(errno);
    unlink(temp.c_str());
    return ReplaceResult::kCannotCreate;
  }
  // The rename itself reaches the disk with the folder's entry.
  const size_t slash = p.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return ReplaceResult::kDone;
}

bool rename_file(const std::string& from, const std::string& to) {
  return std::rename(to_slashes(from).c_str(), to_slashes(to).c_str()) == 0;
}

bool flush_file_to_disk(FILE* file) {
  if (file == nullptr || std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

bool start_flush_to_disk(FILE* file) {
  if (file == nullptr || std::fflush(file) != 0) return false;
  // Only a hint to the system: the flush that follows is what makes the data durable.
  sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

bool sync_folder(const std::string& path) {
  const int fd = open(to_slashes(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

bool list_folder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  OpenFolder folder;
  return folder.open(path) && folder.list(names);
}

bool safe_join(const std::string& folder, const std::string& name, std::string& out) {
  out.clear();
  if (name.empty() || name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos ||
      name.find("..") != std::string::npos) {
    return false;
  }
  out = folder;
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
  out += name;
  return true;
}

}  // namespace kit
