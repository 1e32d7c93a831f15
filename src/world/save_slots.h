// The files of a saved-game slot on disk, replaced whole or not at all. A save never touches
// the slot's files until the new ones are complete: the four files are written beside them
// under temporary names ("<file>.new"), a commit mark is made whose name carries each new
// file's length and checksum ("commit.<checksums>"), and one flush of the four files and one of
// the folder make all of it durable; then the four are renamed over the old ones, the folder is
// flushed again and the mark is removed. Whoever opens the slot next first finishes a commit
// whose mark matches the temporary files it finds (each file, still temporary or already
// renamed, checks against the mark) and otherwise drops the temporary files and every mark, so
// a crash, a full disk or a kill at any byte leaves the old save or the new one, whole. A mark
// that outlives its save (its removal lost in a crash) matches no later save's temporary files
// and is dropped. The same holds in the data-folder fallback, where the names are
// "Save<slot>header.new" and "Save<slot>commit.<checksums>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

inline constexpr int kSaveFiles = 4;
enum save_file_kind : int16_t { kSaveHeader = 0, kSaveData = 1, kSaveItems = 2, kSaveJournal = 3 };
inline constexpr const char* kSaveFileNames[kSaveFiles] = {"header", "data", "items", "journal"};

// The four files' bytes, as read.
struct save_file_set {
  std::vector<uint8_t> bytes[kSaveFiles];
  bool present[kSaveFiles] = {};  // as read: the file was there
};

// A stretch of one file to write, with the message its failed write logs. The bytes stay where
// they are (the running game's tables, records packed for the file) until the write is done.
struct save_block {
  int16_t file;  // save_file_kind
  const void* data;
  size_t size;
  std::string failure;
};

// Writes the blocks, in order, as the files of slot 0..19's new save (a file without blocks is
// written empty). A file that cannot be made or written logs the failing block's message and,
// on the next line, the file and the system's reason; the slot keeps its old save and the game
// goes on. True when the new save is in place.
bool write_save_slot(int16_t slot, const std::vector<save_block>& blocks);
// Brings the slot to one whole save: finishes an interrupted replacement whose commit mark
// exists, or drops the temporary files of one that has none. False when a commit could not be
// finished (the slot must not be read then).
bool recover_save_slot(int16_t slot);
// Reads every file of the slot that exists (after recovering it), each only as far as the
// format goes (save_files.h); false when it cannot be recovered, or a file that exists cannot
// be read, is no regular file or is far larger than a saved game's.
bool read_save_slot(int16_t slot, save_file_set& files);
// The slot's files opened for reading (after recovering it), each a regular file no more than
// twice as long as the format's longest (save_files.h); not open where a file is not there.
// Closed with the object. False when the slot cannot be recovered or a file that exists cannot
// be opened, is no regular file or is far too long.
struct save_slot_files {
  kit::ReadOnlyFile files[kSaveFiles];
};
bool open_save_slot(int16_t slot, save_slot_files& out);
// Reads only the header file, as far as a header goes; false when there is none or it is far
// larger than a header.
bool read_save_slot_header(int16_t slot, std::vector<uint8_t>& bytes);

// Test seam: simulated failures of the next slot writes. fail_after_bytes >= 0 makes the writes
// fail once that many bytes went out (a full disk); stop_after_step >= 1 abandons the write
// after that step, as a kill would: steps 1..4 the four temporary files, 5 the commit mark (the
// flushes follow it), 6..9 the four renames, 10 the removal of the mark.
struct save_write_faults {
  int64_t fail_after_bytes = -1;
  int stop_after_step = -1;
};
extern save_write_faults g_save_write_faults;
// Test seam: the next slot reads find no memory for the files (std::bad_alloc), as a short
// machine does.
extern bool g_save_read_out_of_memory;
