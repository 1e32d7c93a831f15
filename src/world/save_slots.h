// The files of a saved-game slot on disk, replaced whole or not at all. A save never touches
// the slot's files until the new ones are complete: the four files are written beside them
// under temporary names ("<file>.new") and flushed to the disk; then a commit mark ("commit")
// is made, the four are renamed over the old ones and the mark is removed. Whoever opens the
// slot next first finishes a commit whose mark exists (every new file is complete by then) or
// drops the temporary files of one that never got its mark, so a crash, a full disk or a kill
// at any byte leaves the old save or the new one, whole. The same holds in the data-folder
// fallback, where the names are "Save<slot>header.new" and "Save<slot>commit".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSaveFiles = 4;
enum save_file_kind : int16_t { kSaveHeader = 0, kSaveData = 1, kSaveItems = 2, kSaveJournal = 3 };
inline constexpr const char* kSaveFileNames[kSaveFiles] = {"header", "data", "items", "journal"};

// The four files' bytes.
struct save_file_set {
  std::vector<uint8_t> bytes[kSaveFiles];
  bool present[kSaveFiles] = {};  // as read: the file was there
};

// A stretch of one file written as one block, with the message its failed write logs.
struct save_block {
  int16_t file;  // save_file_kind
  size_t offset;
  size_t size;
  std::string failure;
};

// Writes the files as slot 0..19's new save. A file that cannot be made or written logs the
// failing block's message and, on the next line, the file and the system's reason; the slot
// keeps its old save and the game goes on. True when the new save is in place.
bool write_save_slot(int16_t slot, const save_file_set& files, const std::vector<save_block>& blocks);
// Brings the slot to one whole save: finishes an interrupted replacement whose commit mark
// exists, or drops the temporary files of one that has none. False when a commit could not be
// finished (the slot must not be read then).
bool recover_save_slot(int16_t slot);
// Reads every file of the slot that exists (after recovering it), each only as far as the
// format goes (save_files.h); false when it cannot be recovered, or a file that exists cannot
// be read, is no regular file or is far larger than a saved game's.
bool read_save_slot(int16_t slot, save_file_set& files);
// Reads only the header file, as far as a header goes; false when there is none or it is far
// larger than a header.
bool read_save_slot_header(int16_t slot, std::vector<uint8_t>& bytes);

// Test seam: simulated failures of the next slot writes. fail_after_bytes >= 0 makes the writes
// fail once that many bytes went out (a full disk); stop_after_step >= 1 abandons the write
// after that step, as a kill would: steps 1..4 the four temporary files, 5 the commit mark,
// 6..9 the four renames, 10 the removal of the mark.
struct save_write_faults {
  int64_t fail_after_bytes = -1;
  int stop_after_step = -1;
};
extern save_write_faults g_save_write_faults;
// Test seam: the next slot reads find no memory for the files (std::bad_alloc), as a short
// machine does.
extern bool g_save_read_out_of_memory;
