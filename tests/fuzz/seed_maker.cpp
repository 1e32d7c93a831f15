// Writes seed inputs of the fuzz targets that play the sample world, made by the game's own code
// from the sample world: `seed_maker CORPUS_DIR` writes into CORPUS_DIR/<target>/.
//
// - loaded_game: saved games made in Haven, outdoors on its meadows and in a fight in Haven.
// - town_entry: the sample world's towns as they are, entered by each of their entrances.
// - text_entry: the key presses of a rename, of counts and of each typed command.
// - documents_folder: user-dirs.dirs files as the desktop writes them, and near misses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_world.h"
#include "fuzz/save_container.h"
#include "rules/combat_start.h"
#include "shell/keys.h"
#include "world/game_state.h"
#include "world/save_files.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/zones.h"

namespace {

namespace fs = std::filesystem;

fs::path g_out;

void write_seed(const char* target, const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path folder = g_out / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
    std::exit(1);
  }
}

void write_seed(const char* target, const std::string& name, const std::string& text) {
  write_seed(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// The game saved into slot 0 as it stands, packed as the saved-game targets take it.
void save_seed(const std::string& name) {
  fill_save_header();
  if (!save_game(0, name.c_str())) std::exit(1);
  save_file_set files;
  if (!read_save_slot(0, files)) std::exit(1);
  write_seed("loaded_game", name, save_container::pack_files(files));
}

void loaded_game_seeds() {
  fuzz_world::load_start_save();
  save_seed("haven_save");
  start_combat(true);
  if (!is_combat()) std::exit(1);
  save_seed("haven_combat_save");
  fuzz_world::load_start_save();
  leave_town(0);
  if (g_game_mode != kModeOutdoors) std::exit(1);
  save_seed("meadows_save");
}

void town_entry_seeds() {
  struct town_seed {
    int16_t town;
    int choice;  // the target's town choice (first byte, bits 0..1)
    const char* name;
  };
  const town_seed towns[] = {{21, 0, "haven"}, {20, 1, "brookmere"}, {180, 2, "battle_180"},
                             {190, 3, "battle_190"}};
  for (const town_seed& t : towns) {
    read_scen_town(0, t.town);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&g_town);
    const std::vector<uint8_t> placements(bytes + offsetof(town_record, preset_items),
                                          bytes + sizeof(town_record));
    for (int entrance = 0; entrance < 4; entrance += t.town < 180 ? 1 : 4) {
      std::vector<uint8_t> seed{static_cast<uint8_t>(t.choice | entrance << 2)};
      const std::vector<uint8_t> packed = save_container::pack_stream(placements);
      seed.insert(seed.end(), packed.begin(), packed.end());
      write_seed("town_entry", std::string(t.name) + "_entrance_" + std::to_string(entrance), seed);
    }
  }
}

// The key presses that type the text (bit 7: Shift), then Return.
std::vector<uint8_t> keys_of(const std::string& text) {
  std::vector<uint8_t> keys;
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') keys.push_back(static_cast<uint8_t>(kit_key::kA + c - 'a'));
    if (c >= 'A' && c <= 'Z') keys.push_back(static_cast<uint8_t>(0x80 | (kit_key::kA + c - 'A')));
    if (c >= '0' && c <= '9') keys.push_back(static_cast<uint8_t>(kit_key::kDigit0 + c - '0'));
    if (c == ' ') keys.push_back(kit_key::kSpace);
    if (c == '\b') keys.push_back(kit_key::kBackspace);
  }
  keys.push_back(kit_key::kReturn);
  return keys;
}

void text_entry_seeds() {
  struct entry_seed {
    uint8_t kind_and_member;  // bits 0..1: rename, command, take, sell; bits 2..4: member
    uint8_t pack_slot;
    const char* keys;
    const char* name;
  };
  const entry_seed seeds[] = {
      {0, 0, "\b\b\b\b\b\bAldous", "rename_first"},
      {0 | 2 << 2, 0, "Wren Ash", "rename_third"},
      {2, 0, "\b\b3", "take_three"},
      {3 | 1 << 2, 1, "\b12", "sell_twelve"},
      {1, 0, "sdf 5 6 7", "sdf"},
      {1, 0, "gsdf 5 6", "gsdf"},
      {1, 0, "reportsound", "reportsound"},
      {1, 0, "fps", "fps"},
      {1, 0, "flinde", "flinde"},
      {1, 0, "frobnitzmalk", "frobnitzmalk"},
      {1, 0, "zentrapol", "zentrapol"},
      {1, 0, "glasborink", "glasborink"},
      {1, 0, "voskelarp", "voskelarp"},
      {1, 0, "miretundolv", "miretundolv"},
      {1, 0, "yoskafrelm", "yoskafrelm"},
      {1, 0, "drenvik", "drenvik"},
      {1, 0, "pirosundekla", "pirosundekla"},
      {1, 0, "quombarilesto", "quombarilesto"},
      {1, 0, "location", "location"},
      {1, 0, "tralomepix", "tralomepix"},
      {1, 0, "brankolut", "brankolut"},
      {1, 0, "velquistarona", "velquistarona"},
      {1, 0, "kumiplendo", "kumiplendo"},
  };
  for (const entry_seed& s : seeds) {
    std::vector<uint8_t> seed{s.kind_and_member, s.pack_slot};
    const std::vector<uint8_t> keys = keys_of(s.keys);
    seed.insert(seed.end(), keys.begin(), keys.end());
    write_seed("text_entry", s.name, seed);
  }
}

void documents_folder_seeds() {
  // The first byte: bit 0 also puts the first line into XDG_DOCUMENTS_DIR.
  const std::string desktop =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
      "XDG_MUSIC_DIR=\"$HOME/Music\"\n";
  write_seed("documents_folder", "desktop", std::string(1, '\0') + desktop);
  write_seed("documents_folder", "renamed", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  write_seed("documents_folder", "linked", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=\"$HOME/Linked\"\n");
  write_seed("documents_folder", "disabled", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  write_seed("documents_folder", "a_file", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=\"$HOME/afile\"\n");
  write_seed("documents_folder", "spaces", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=\"$HOME/My Files/Games\"\r\n");
  write_seed("documents_folder", "absolute", std::string(1, '\0') + "XDG_DOCUMENTS_DIR=/nonexistent/Papers\n");
  write_seed("documents_folder", "environment", std::string(1, '\1') + "$HOME/Docs\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  g_out = fs::absolute(argv[1]);
  fuzz_world::start();
  loaded_game_seeds();
  town_entry_seeds();
  text_entry_seeds();
  documents_folder_seeds();
  std::printf("seeds written under %s\n", g_out.c_str());
  return 0;
}
