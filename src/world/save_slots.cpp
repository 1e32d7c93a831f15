// Writing and reading the files of a saved-game slot, with the commit that replaces a slot's
// save in one step.
#include "world/save_slots.h"

#include <cstdio>

#include "platform/platform.h"
#include "ui/message_log.h"
#include "world/fatal_error.h"
#include "world/folders.h"

save_write_faults g_save_write_faults;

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

// fwrite that honours the simulated full disk.
bool write_bytes(FILE* file, const uint8_t* data, size_t size) {
  int64_t& budget = g_save_write_faults.fail_after_bytes;
  if (budget >= 0 && static_cast<int64_t>(size) > budget) {
    std::fwrite(data, 1, static_cast<size_t>(budget), file);
    budget = 0;
    return false;
  }
  if (budget >= 0) budget -= static_cast<int64_t>(size);
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

void remove_temp_files(int16_t slot) {
  for (int file = 0; file < kSaveFiles; ++file) kit::remove_file(temp_path(slot, file));
}

// Writes one temporary file whole and flushes it to the disk. Logs and answers false on a
// failed write; an unopenable file is fatal.
bool write_temp_file(int16_t slot, int file, const save_file_set& files,
                     const std::vector<save_block>& blocks, bool& fatal) {
  const std::string path = temp_path(slot, file);
  FILE* out = kit::open_file(path, "wb");
  if (out == nullptr) {
    fatal = true;
    fatal_file_error("cannot write the saved game", path);
    return false;
  }
  const std::vector<uint8_t>& bytes = files.bytes[file];
  const char* last_failure = kCommitFailure;
  bool ok = true;
  for (const save_block& block : blocks) {
    if (block.file != file) continue;
    last_failure = block.failure.c_str();
    if (block.offset + block.size > bytes.size() ||
        !write_bytes(out, bytes.data() + block.offset, block.size)) {
      add_log_message(block.failure.c_str(), kLogOrdinary);
      ok = false;
      break;
    }
  }
  // What the C library still buffers can fail to reach the disk too.
  if (ok && !kit::flush_file_to_disk(out)) {
    add_log_message(last_failure, kLogOrdinary);
    ok = false;
  }
  if (std::fclose(out) != 0 && ok) {
    add_log_message(last_failure, kLogOrdinary);
    ok = false;
  }
  return ok;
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
  if (!recover_save_slot(slot)) {
    add_log_message(kCommitFailure, kLogOrdinary);
    return false;
  }
  for (int file = 0; file < kSaveFiles; ++file) {
    bool fatal = false;
    if (!write_temp_file(slot, file, files, blocks, fatal)) {
      if (!fatal) remove_temp_files(slot);
      return false;
    }
    if (stopped_after(file + 1)) return false;
  }
  kit::sync_folder(slot_folder(slot));
  // The mark is the moment the new save counts: from here on it is finished, never dropped.
  if (!make_commit_mark(slot)) {
    kit::remove_file(mark_path(slot));
    remove_temp_files(slot);
    add_log_message(kCommitFailure, kLogOrdinary);
    return false;
  }
  kit::sync_folder(slot_folder(slot));
  if (stopped_after(kStepMark)) return false;
  if (!finish_commit(slot, true)) {
    if (g_save_write_faults.stop_after_step < 0) add_log_message(kCommitFailure, kLogOrdinary);
    return false;
  }
  return !stopped_after(kStepMarkRemoved);
}

bool read_save_slot(int16_t slot, save_file_set& files) {
  if (!recover_save_slot(slot)) return false;
  for (int file = 0; file < kSaveFiles; ++file) {
    const std::string path = final_path(slot, file);
    files.present[file] = kit::file_exists(path);
    files.bytes[file].clear();
    if (files.present[file] && !kit::read_whole_file(path, files.bytes[file])) return false;
  }
  return true;
}

bool read_save_slot_header(int16_t slot, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!recover_save_slot(slot)) return false;
  const std::string path = final_path(slot, kSaveHeader);
  return kit::file_exists(path) && kit::read_whole_file(path, bytes);
}
