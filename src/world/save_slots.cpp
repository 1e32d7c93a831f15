// Writing and reading the files of a saved-game slot, with the commit that replaces a slot's
// save in one step.
#include "world/save_slots.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/log_lines.h"
#include "world/save_files.h"
#include "world/session_state.h"

save_write_faults g_save_write_faults;
bool g_save_read_out_of_memory = false;

namespace {

constexpr const char* kTempSuffix = ".new";
constexpr const char* kCommitMark = "commit";
constexpr const char* kCommitFailure =
    "Save Error: Couldn't write to file. Try saving in a different slot. Error 1.";
constexpr int kStepMark = 5;
constexpr int kStepFirstRename = 6;
constexpr int kStepMarkRemoved = 10;

std::string final_path(int16_t slot, int file) { return save_file_path(slot, kSaveFileNames[file]); }
// A path's last part: the name of the file in its folder.
std::string name_in_folder(const std::string& path) {
  return path.substr(path.find_last_of("\\/") + 1);
}
std::string temp_path(int16_t slot, int file) { return final_path(slot, file) + kTempSuffix; }

// The folder the slot's files lie in (the slot folder, or the data folder in the fallback), and
// the start of a commit mark's name in it.
void split_mark_path(int16_t slot, std::string& folder, std::string& prefix) {
  const std::string path = save_file_path(slot, kCommitMark);
  const size_t cut = path.find_last_of("\\/");
  folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
  prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".";
}
std::string slot_folder(int16_t slot) {
  std::string folder, prefix;
  split_mark_path(slot, folder, prefix);
  return folder;
}

// A simulated kill after this step (tests only).
bool stopped_after(int step) { return g_save_write_faults.stop_after_step == step; }

// A failed step of the save: the game's own message (whole, over more lines when it is long),
// then the file and the system's reason in full, so the player reads why in the log.
void log_failure(const std::string& message, const std::string& path, int error) {
  add_log_message_wrapped(message, kLogOrdinary);
  std::string reason = "\"";
  reason += kit::display_path(path);
  reason += "\": ";
  reason += error != 0 ? std::strerror(error) : "the write failed";
  add_log_message_wrapped(reason, kLogOrdinary);
}

// The checksum a commit mark carries for each file: its bytes and length, taken in four lanes
// of 64-bit words so that it costs little beside the write.
class file_checksum {
 public:
  void add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    length_ += size;
    if (pending_ > 0) {
      const size_t take = std::min(size, sizeof buffer_ - pending_);
      std::memcpy(buffer_ + pending_, p, take);
      pending_ += take;
      p += take;
      size -= take;
      if (pending_ < sizeof buffer_) return;
      mix(buffer_);
      pending_ = 0;
    }
    for (; size >= sizeof buffer_; p += sizeof buffer_, size -= sizeof buffer_) mix(p);
    std::memcpy(buffer_, p, size);
    pending_ = size;
  }
  uint64_t value() const {
    uint64_t h = length_ * kPrime1;
    for (int i = 0; i < 4; ++i) h = (h ^ std::rotl(lanes_[i], 7 * i + 1)) * kPrime2;
    for (size_t i = 0; i < pending_; ++i) h = (h ^ buffer_[i]) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
  }

 private:
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
  void mix(const uint8_t* block) {
    for (int i = 0; i < 4; ++i) {
      uint64_t word;
      std::memcpy(&word, block + 8 * i, 8);
      lanes_[i] = std::rotl(lanes_[i] + word * kPrime2, 31) * kPrime1;
    }
  }
  uint64_t lanes_[4] = {kPrime1, kPrime2, 1, kPrime1 ^ kPrime2};
  uint8_t buffer_[32] = {};
  size_t pending_ = 0;
  uint64_t length_ = 0;
};

using checksum_set = std::array<uint64_t, kSaveFiles>;

std::string mark_name(const checksum_set& sums) {
  std::string name;
  char hex[17];
  for (uint64_t sum : sums) {
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
    name += hex;
  }
  return name;
}

// The checksums a mark's name carries after the prefix; false for a name that is no mark.
bool parse_mark(const std::string& name, const std::string& prefix, checksum_set& sums) {
  if (name.size() != prefix.size() + 16 * kSaveFiles || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (int f = 0; f < kSaveFiles; ++f) {
    uint64_t sum = 0;
    for (size_t i = 0; i < 16; ++i) {
      const char c = name[prefix.size() + 16 * f + i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      sum = sum << 4 | static_cast<uint64_t>(digit);
    }
    sums[f] = sum;
  }
  return true;
}

// What lies in the slot's folder of an interrupted save: the commit marks, by their full paths
// and checksums, and whether any temporary file is there. One listing of the folder.
struct slot_leftovers {
  std::vector<std::string> marks;
  std::vector<checksum_set> sums;
  bool temps = false;
};
slot_leftovers find_leftovers(int16_t slot, const std::vector<std::string>& names) {
  std::string folder, prefix;
  split_mark_path(slot, folder, prefix);
  std::string temp_names[kSaveFiles];
  for (int file = 0; file < kSaveFiles; ++file)
    temp_names[file] = name_in_folder(temp_path(slot, file));
  slot_leftovers found;
  for (const std::string& name : names) {
    for (const std::string& temp : temp_names)
      found.temps = found.temps || strcasecmp(name.c_str(), temp.c_str()) == 0;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    checksum_set sums{};
    if (!parse_mark(name, prefix, sums)) sums.fill(0);  // matches nothing
    found.marks.push_back(folder + "/" + name);
    found.sums.push_back(sums);
  }
  return found;
}

// Whether the file at path holds exactly the bytes a mark's checksum names.
bool file_matches(const std::string& path, uint64_t sum) {
  std::vector<uint8_t> bytes;
  if (!kit::read_whole_file(path, bytes)) return false;
  file_checksum checksum;
  checksum.add(bytes.data(), bytes.size());
  return checksum.value() == sum;
}

// fwrite that honours the simulated full disk.
bool write_bytes(FILE* file, const void* data, size_t size) {
  int64_t& budget = g_save_write_faults.fail_after_bytes;
  if (budget >= 0 && static_cast<int64_t>(size) > budget) {
    std::fwrite(data, 1, static_cast<size_t>(budget), file);
    budget = 0;
    errno = ENOSPC;
    return false;
  }
  if (budget >= 0) budget -= static_cast<int64_t>(size);
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

void remove_temp_files(int16_t slot) {
  for (int file = 0; file < kSaveFiles; ++file) kit::remove_file(temp_path(slot, file));
}

// Writes one temporary file's blocks and takes their checksum; the file stays open for its
// flush. Logs why and answers false when it cannot be made or written.
bool write_temp_file(int16_t slot, int file, const std::vector<save_block>& blocks, FILE*& out,
                     std::string& last_failure, uint64_t& sum) {
  const std::string path = temp_path(slot, file);
  errno = 0;
  out = kit::open_file(path, "wb");
  if (out == nullptr) {
    log_failure(kCommitFailure, path, errno);
    return false;
  }
  // Big blocks go to the system as they are; the buffer gathers the small records.
  std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
  file_checksum checksum;
  last_failure = kCommitFailure;
  for (const save_block& block : blocks) {
    if (block.file != file) continue;
    last_failure = block.failure;
    checksum.add(block.data, block.size);
    if (!write_bytes(out, block.data, block.size)) {
      log_failure(block.failure, path, errno);
      return false;
    }
  }
  // Everything goes to the system before the mark is made (a kill after it leaves whole
  // files), and on its way to the disk beside the other files.
  if (!kit::start_flush_to_disk(out)) {
    log_failure(last_failure, path, errno);
    return false;
  }
  sum = checksum.value();
  return true;
}

// Moves every temporary file that is still there over its old file.
bool rename_temp_files(int16_t slot, bool counting_steps) {
  for (int file = 0; file < kSaveFiles; ++file) {
    const std::string temp = temp_path(slot, file);
    if (kit::file_exists(temp) && !kit::rename_file(temp, final_path(slot, file))) return false;
    if (counting_steps && stopped_after(kStepFirstRename + file)) return false;
  }
  return true;
}

// The temporary files of a save being written, closed (and dropped unless kept) when it ends.
struct temp_files {
  int16_t slot;
  FILE* open[kSaveFiles] = {};
  bool keep = false;
  ~temp_files() {
    for (FILE*& file : open)
      if (file != nullptr) std::fclose(file);
    if (!keep) remove_temp_files(slot);
  }
};

// recover_save_slot with the folder's names as listed.
bool recover_listed_slot(int16_t slot, const std::vector<std::string>& names) {
  const slot_leftovers found = find_leftovers(slot, names);
  const std::vector<std::string>& marks = found.marks;
  const std::vector<checksum_set>& sums = found.sums;
  const bool temps = found.temps;
  if (marks.empty()) {
    if (temps) remove_temp_files(slot);
    return true;
  }
  // A mark whose every file checks (still temporary, or already renamed) is a commit to
  // finish; any other mark belongs to a save that never became durable, or is long finished.
  bool finished = !temps;
  for (size_t m = 0; m < marks.size() && !finished; ++m) {
    bool whole = true;
    for (int file = 0; file < kSaveFiles && whole; ++file) {
      const std::string temp = temp_path(slot, file);
      whole = file_matches(kit::file_exists(temp) ? temp : final_path(slot, file), sums[m][file]);
    }
    if (whole && !rename_temp_files(slot, false)) return false;
    finished = whole;
  }
  if (!finished) remove_temp_files(slot);
  // The renames reach the disk before the marks go: without them a crash could bring back
  // temporary files with no mark beside them.
  kit::sync_folder(slot_folder(slot));
  for (const std::string& mark : marks) kit::remove_file(mark);
  return true;
}

}  // namespace

bool recover_save_slot(int16_t slot) {
  if (slot < 0 || slot >= kSaveSlots) return false;
  std::vector<std::string> names;
  kit::list_folder(slot_folder(slot), names);
  return recover_listed_slot(slot, names);
}

bool write_save_slot(int16_t slot, const std::vector<save_block>& blocks) {
  if (slot < 0 || slot >= kSaveSlots || blocks.empty()) return false;
  // An older interrupted save is settled first, so its files are never taken for ours.
  errno = 0;
  if (!recover_save_slot(slot)) {
    log_failure(kCommitFailure, save_file_path(slot, kCommitMark), errno);
    return false;
  }
  temp_files temps{slot};
  std::string last_failure[kSaveFiles];
  checksum_set sums{};
  for (int file = 0; file < kSaveFiles; ++file) {
    if (!write_temp_file(slot, file, blocks, temps.open[file], last_failure[file], sums[file]))
      return false;
    if (stopped_after(file + 1)) {
      temps.keep = true;
      return false;
    }
  }
  // The mark is made before the flushes, so the one flush of the folder makes it durable with
  // the temporary files' names; until then its checksums tell a whole new save from a cut one.
  std::string folder, prefix;
  split_mark_path(slot, folder, prefix);
  const std::string mark = folder + "/" + prefix + mark_name(sums);
  errno = 0;
  FILE* mark_file = kit::open_file(mark, "wb");
  if (mark_file == nullptr || std::fclose(mark_file) != 0) {
    const int error = errno;
    kit::remove_file(mark);
    log_failure(kCommitFailure, mark, error);
    return false;
  }
  if (stopped_after(kStepMark)) {
    temps.keep = true;
    return false;
  }
  for (int file = 0; file < kSaveFiles; ++file) {
    // What the C library still buffers can fail to reach the disk too (a full disk shows here
    // at the latest).
    errno = 0;
    const bool flushed = kit::flush_file_to_disk(temps.open[file]);
    const int flush_error = errno;
    const bool closed = std::fclose(temps.open[file]) == 0;
    temps.open[file] = nullptr;
    if (!flushed || !closed) {
      kit::remove_file(mark);
      log_failure(last_failure[file], temp_path(slot, file), flushed ? errno : flush_error);
      return false;
    }
  }
  // A folder that cannot be flushed (some file systems refuse) does not stop the save.
  kit::sync_folder(folder);
  // From here the new save counts: it is finished, never dropped.
  temps.keep = true;
  errno = 0;
  if (!rename_temp_files(slot, true)) {
    if (g_save_write_faults.stop_after_step < 0) log_failure(kCommitFailure, mark, errno);
    return false;
  }
  kit::sync_folder(folder);
  // The mark's removal needs no flush, nor even success: a mark that stays or comes back names
  // the files already in place, and the slot's next opening drops it.
  kit::remove_file(mark);
  return !stopped_after(kStepMarkRemoved);
}

bool open_save_slot(int16_t slot, save_slot_files& out) {
  if (slot < 0 || slot >= kSaveSlots) return false;
  // One opening of the slot's folder serves the recovery's listing and the four files' lookups.
  kit::OpenFolder folder;
  std::vector<std::string> names;
  const bool opened_folder = folder.open(slot_folder(slot));
  if (opened_folder) folder.list(names);
  if (!recover_listed_slot(slot, names)) return false;
  if (g_save_read_out_of_memory) throw std::bad_alloc();
  for (int file = 0; file < kSaveFiles; ++file) {
    errno = 0;
    kit::ReadOnlyFile& opened = out.files[file];
    const std::string path = final_path(slot, file);
    if (!(opened_folder ? folder.open_file(name_in_folder(path), opened) : opened.open(path))) {
      // Nothing there, or no regular file (a folder of that name): the file is missing.
      if (errno == ENOENT || errno == EISDIR || errno == EINVAL) continue;
      return false;
    }
    if (opened.size() / 2 > kSaveFileMaxBytes[file]) return false;
  }
  return true;
}

namespace {

// Reads what the format holds of one of the slot's files; false for a file far larger.
bool read_save_file(int16_t slot, int file, std::vector<uint8_t>& bytes) {
  uint64_t size = 0;
  const size_t most = kSaveFileMaxBytes[file];
  return kit::read_file_start(final_path(slot, file), most, bytes, size) && size / 2 <= most;
}

}  // namespace

bool read_save_slot(int16_t slot, save_file_set& files) {
  if (!recover_save_slot(slot)) return false;
  if (g_save_read_out_of_memory) throw std::bad_alloc();
  for (int file = 0; file < kSaveFiles; ++file) {
    const std::string path = final_path(slot, file);
    files.present[file] = kit::file_exists(path);
    files.bytes[file].clear();
    if (files.present[file] && !read_save_file(slot, file, files.bytes[file])) return false;
  }
  return true;
}

bool read_save_slot_header(int16_t slot, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!recover_save_slot(slot)) return false;
  return kit::file_exists(final_path(slot, kSaveHeader)) && read_save_file(slot, kSaveHeader, bytes);
}

KEEP_SESSION_STATE(g_save_write_faults, g_save_read_out_of_memory);
