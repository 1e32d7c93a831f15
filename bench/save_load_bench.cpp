// Saving and loading a game beside the plain cost of its bytes: a save (the four files written
// beside the slot, made durable and put in place in one step) beside writing the same number
// of bytes into one file with one flush, and a load (the four files read and checked) beside
// reading the same four files. Wall-clock time: a save waits for the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/journal.h"
#include "world/map_memory.h"
#include "world/party_record.h"
#include "world/save_slots.h"
#include "world/saved_games.h"

namespace {

constexpr int16_t kSlot = 7;

std::string native(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// A game in a town with a party, some creatures, journal entries and remembered squares,
// saving into a fresh folder on the same disk as the system's temporary files.
bool set_up_game() {
  static int ready = -1;
  if (ready >= 0) return ready == 1;
  ready = 0;
  char folder[] = "/var/tmp/quellan_save_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  static const std::string made = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  std::snprintf(g_save_root, sizeof g_save_root, "%s", folder);
  g_save_root_ok = 1;
  create_save_folders();
  if (!g_save_root_ok) return false;
  g_game_mode = kModeTown;
  g_party.cur_zone = 5;
  g_party.cur_level = 0;
  g_party.coins = 1234;
  for (int16_t i = 0; i < kCharSlots; ++i) {
    reset_char_record(g_chars[i]);
    g_chars[i].slot = i;
  }
  for (int16_t slot = 0; slot < 12; ++slot) {
    g_chars[slot].creature_type = 1;
    g_chars[slot].health = 30;
    std::snprintf(g_chars[slot].name, sizeof g_chars[slot].name, "Member %d", slot);
  }
  clear_journal();
  for (int i = 0; i < 20; ++i) {
    const std::string title = "Entry " + std::to_string(i);
    const char* texts[kJournalTexts] = {title.c_str(), "Recorded:", "A line of the journal"};
    add_journal_entry(texts);
  }
  clear_map_memory();
  for (int x = 0; x < 64; x += 3) remember_square(0, x, x / 2);
  init_save_header(g_save_header);
  g_save_header.game_mode = kModeTown;
  ready = save_game(kSlot, "Bench") ? 1 : 0;
  return ready == 1;
}

// All size bytes between the buffer and the file, by read or write called until done.
template <typename Transfer>
void whole_transfer(Transfer transfer, int fd, uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = transfer(fd, bytes + done, size - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

bool game_ready(benchmark::State& state) {
  if (set_up_game()) return true;
  state.SkipWithError("the saved-game folder could not be made");
  return false;
}

size_t slot_bytes() {
  size_t total = 0;
  for (const char* name : kSaveFileNames) {
    struct stat st{};
    if (stat(native(save_file_path(kSlot, name)).c_str(), &st) == 0)
      total += static_cast<size_t>(st.st_size);
  }
  return total;
}

void BM_SaveGame(benchmark::State& state) {
  if (!game_ready(state)) return;
  for (auto _ : state)
    if (!save_game(kSlot, "Bench")) state.SkipWithError("the save failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * slot_bytes()));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of bytes into one file, then one flush to the disk.
void BM_WriteSameBytesOneFlush(benchmark::State& state) {
  if (!game_ready(state)) return;
  const size_t size = slot_bytes();
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  std::memset(bytes.get(), 7, size);
  const std::string path = std::string(g_save_root) + "/raw_bytes";
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    whole_transfer(write, fd, bytes.get(), size);
    fsync(fd);
    close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteSameBytesOneFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the four files and checking them, up to the image that replaces the running game.
void BM_ReadSavedGame(benchmark::State& state) {
  if (!game_ready(state)) return;
  for (auto _ : state) {
    saved_game_ptr image = read_saved_game(kSlot);
    if (!image) state.SkipWithError("the load failed");
    benchmark::DoNotOptimize(image.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * slot_bytes()));
}
BENCHMARK(BM_ReadSavedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole load: read, checked, and the running game replaced.
void BM_LoadGame(benchmark::State& state) {
  if (!game_ready(state)) return;
  for (auto _ : state)
    if (!load_game(kSlot)) state.SkipWithError("the load failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * slot_bytes()));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The four files read, each into a buffer of its size.
void BM_ReadSameBytes(benchmark::State& state) {
  if (!game_ready(state)) return;
  std::string paths[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) paths[f] = native(save_file_path(kSlot, kSaveFileNames[f]));
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int fd = open(path.c_str(), O_RDONLY);
      struct stat st{};
      fstat(fd, &st);
      const size_t size = static_cast<size_t>(st.st_size);
      std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
      whole_transfer(read, fd, bytes.get(), size);
      close(fd);
      benchmark::DoNotOptimize(bytes.get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * slot_bytes()));
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
