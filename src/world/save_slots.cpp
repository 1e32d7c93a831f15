// Writing and reading the files of a saved-game slot, with the commit that replaces a slot's
// save in one step.
#include "world/save_slots.h"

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
std::string temp_path(int16_t slot, int file) { return final_path(slot, file) + kTempSuffix; }
std::string mark_path(int16_t slot) { return save_file_path(slot, kCommitMark); }

// The folder the slot's files lie in (the slot folder, or the data folder in the fallback).
std::string slot_folder(int16_t slot) {
  const std::string path = mark_path(slot);
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// A simulated kill after this step (tests only).
bool stopped_after(int step) { return g_save_write_faults.stop_after_step == step; }

// A failed step of the save: the game's own message (whole, over more lines when it is long),
// then the file and the system's reason in full, so the player reads why in the log.
void log_failure(const std::string& message, const std::string& path, int error) {
  add_log_message_wrapped(message, kLogOrdinary);
  add_log_message_wrapped("\"" + kit::display_path(path) + "\": " +
                              (error != 0 ? std::strerror(error) : "the write failed"),
                          kLogOrdinary);
}

// fwrite that honours the simulated full disk.
bool write_bytes(FILE* file, const uint8_t* data, size_t size) {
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

// Writes one temporary file whole and flushes it to the disk. Logs why and answers false when
// the file cannot be made or written.
bool write_temp_file(int16_t slot, int file, const save_file_set& files,
                     const std::vector<save_block>& blocks) {
  const std::string path = temp_path(slot, file);
  errno = 0;
  FILE* out = kit::open_file(path, "wb");
  if (out == nullptr) {
    log_failure(kCommitFailure, path, errno);
    return false;
  }
  const std::vector<uint8_t>& bytes = files.bytes[file];
  std::string last_failure = kCommitFailure;
  for (const save_block& block : blocks) {
    if (block.file != file) continue;
    last_failure = block.failure;
    if (block.offset + block.size > bytes.size() ||
        !write_bytes(out, bytes.data() + block.offset, block.size)) {
      log_failure(block.failure, path, errno);
      std::fclose(out);
      return false;
    }
  }
  // What the C library still buffers can fail to reach the disk too.
  if (!kit::flush_file_to_disk(out)) {
    log_failure(last_failure, path, errno);
    std::fclose(out);
    return false;
  }
  if (std::fclose(out) != 0) {
    log_failure(last_failure, path, errno);
    return false;
  }
  return true;
}

bool make_commit_mark(int16_t slot) {
  FILE* mark = kit::open_file(mark_path(slot), "wb");
  if (mark == nullptr) return false;
  const uint8_t byte = 1;
  const bool ok = write_bytes(mark, &byte, 1) && kit::flush_file_to_disk(mark);
  return std::fclose(mark) == 0 && ok;
}

// Moves every temporary file that is still there over its old file, then drops the mark.
bool finish_commit(int16_t slot, bool counting_steps) {
  for (int file = 0; file < kSaveFiles; ++file) {
    const std::string temp = temp_path(slot, file);
    if (kit::file_exists(temp) && !kit::rename_file(temp, final_path(slot, file))) return false;
    if (counting_steps && stopped_after(kStepFirstRename + file)) return false;
  }
  kit::sync_folder(slot_folder(slot));
  if (kit::remove_file(mark_path(slot)) != 0) return false;
  kit::sync_folder(slot_folder(slot));
  return true;
}

}  // namespace

bool recover_save_slot(int16_t slot) {
  if (slot < 0 || slot >= kSaveSlots) return false;
  if (kit::file_exists(mark_path(slot))) return finish_commit(slot, false);
  remove_temp_files(slot);
  return true;
}

bool write_save_slot(int16_t slot, const save_file_set& files, const std::vector<save_block>& blocks) {
  if (slot < 0 || slot >= kSaveSlots || blocks.empty()) return false;
  // An older interrupted save is settled first, so its files are never taken for ours.
  errno = 0;
  if (!recover_save_slot(slot)) {
    log_failure(kCommitFailure, mark_path(slot), errno);
    return false;
  }
  for (int file = 0; file < kSaveFiles; ++file) {
    if (!write_temp_file(slot, file, files, blocks)) {
      remove_temp_files(slot);
      return false;
    }
    if (stopped_after(file + 1)) return false;
  }
  kit::sync_folder(slot_folder(slot));
  // The mark is the moment the new save counts: from here on it is finished, never dropped.
  errno = 0;
  if (!make_commit_mark(slot)) {
    const int error = errno;
    kit::remove_file(mark_path(slot));
    remove_temp_files(slot);
    log_failure(kCommitFailure, mark_path(slot), error);
    return false;
  }
  kit::sync_folder(slot_folder(slot));
  if (stopped_after(kStepMark)) return false;
  errno = 0;
  if (!finish_commit(slot, true)) {
    if (g_save_write_faults.stop_after_step < 0)
      log_failure(kCommitFailure, mark_path(slot), errno);
    return false;
  }
  return !stopped_after(kStepMarkRemoved);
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
