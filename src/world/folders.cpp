#include "world/folders.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"
#include "world/session_state.h"

char g_data_folder[kDataFolderBytes];
char g_save_root[kSaveRootBytes];
uint8_t g_save_root_ok = 1;

namespace {

constexpr const char* kSep = "\\";

// snprintf into a fixed buffer; false (and the buffer emptied) when the text does not fit, so
// a cut path can never name some other folder.
template <size_t N, typename... Args>
bool format_fixed(char (&out)[N], const char* format, Args... args) {
  int n = std::snprintf(out, N, format, args...);
  if (n < 0 || static_cast<size_t>(n) >= N) {
    out[0] = 0;
    return false;
  }
  return true;
}

// "<root>\Tallowick Software\Quellan 3 Saved Games" and the parts of it.
std::string maker_folder(const char* root) { return std::string(root) + kSep + "Tallowick Software"; }
std::string games_folder(const char* root) {
  return maker_folder(root) + kSep + "Quellan 3 Saved Games";
}
std::string slot_folder(const char* root, int slot) {
  return games_folder(root) + kSep + "Save" + std::to_string(slot);
}

// Makes one folder of the tree. The platform refuses a symbolic link at the path itself; we
// also look again after making it, so nothing below can be reached through a link.
bool make_tree_folder(const std::string& path) {
  if (!kit::make_directory(path)) return false;
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::symlink_status(native, ec);
  return !ec && status.type() == std::filesystem::file_type::directory;
}

}  // namespace

void create_save_folders() {
  const char* root = g_save_root;
  if (!make_tree_folder(maker_folder(root)) || !make_tree_folder(games_folder(root))) {
    g_save_root_ok = 0;
    return;
  }
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    if (!make_tree_folder(slot_folder(root, slot))) {
      g_save_root_ok = 0;
      return;
    }
  }
}

void init_folders() {
  const std::string current = kit::current_directory();
  // A current directory too long for the fixed buffer: the relative form names the same folder,
  // since the game never changes its working directory.
  if (!format_fixed(g_data_folder, "%s%sQuellan 3 Files%s", current.c_str(), kSep, kSep))
    format_fixed(g_data_folder, "Quellan 3 Files%s", kSep);

  g_save_root_ok = 1;
  std::string root;
  bool found = kit::documents_folder(root) || kit::appdata_folder(root);
  if (!found || root.empty() || !format_fixed(g_save_root, "%s", root.c_str())) {
    g_save_root[0] = 0;
    g_save_root_ok = 0;
    return;
  }
  create_save_folders();
}

std::string save_file_path(int slot, const char* name) {
  if (g_save_root_ok) return slot_folder(g_save_root, slot) + kSep + name;
  return std::string(g_data_folder) + "Save" + std::to_string(slot) + name;
}

std::string settings_file_path() {
  if (g_save_root_ok) return games_folder(g_save_root) + kSep + "Quellan3Settings.dat";
  return std::string(g_data_folder) + "Quellan3Settings.dat";
}

KEEP_LOADED_STATE(g_data_folder, g_save_root, g_save_root_ok);
