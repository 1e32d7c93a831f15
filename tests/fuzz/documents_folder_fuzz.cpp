// Arbitrary bytes as the desktop's user-dirs.dirs, read for the documents folder that holds the
// saved games. The first byte says whether the first line is also given as XDG_DOCUMENTS_DIR in
// the environment. A private HOME holds a few folders ("Documents", "Docs", "My Files", one
// behind a link) and a plain file, so that the lookup can answer with each. An answer must be an
// absolute path of a folder that is not HOME itself; when it lies in the private folder the game
// also makes its saved-game folders there, and they must be where the paths of the slots lead.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "world/folders.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;

void remove_private_folder() {
  std::error_code ec;
  fs::remove_all(g_root, ec);
}

void make_private_home() {
  std::string pattern = (fs::temp_directory_path() / "quellan-documents-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  g_root = pattern;
  std::atexit(remove_private_folder);
  const fs::path home = g_root / "home";
  for (const char* folder : {"Documents", "Docs", "My Files/Games", ".config"})
    fs::create_directories(home / folder);
  fs::create_directory_symlink(home / "Docs", home / "Linked");
  std::ofstream(home / "afile") << "not a folder";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (g_root / "data").c_str(), 1);
}

// The path with every link and "." or ".." resolved, as far as it exists.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  return ec ? fs::path(path) : p;
}

bool inside_private_folder(const std::string& path) {
  const std::string p = resolved(path).string();
  const std::string root = g_root.string() + "/";
  return p.compare(0, root.size(), root) == 0;
}

void forget_made_folders() {
  std::error_code ec;
  std::vector<fs::path> made;
  for (auto it = fs::recursive_directory_iterator(g_root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->path().filename() != "Tallowick Software") continue;
    made.push_back(it->path());
    it.disable_recursion_pending();
  }
  for (const fs::path& folder : made) fs::remove_all(folder, ec);
  fs::remove_all(g_root / "data", ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_root.empty()) make_private_home();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ofstream(g_root / "home/.config/user-dirs.dirs", std::ios::binary) << text;
  const std::string first_line = text.substr(0, text.find('\n'));
  if ((data[0] & 1) && first_line.find('\0') == std::string::npos)
    setenv("XDG_DOCUMENTS_DIR", first_line.c_str(), 1);
  else
    unsetenv("XDG_DOCUMENTS_DIR");

  std::string documents;
  if (kit::documents_folder(documents)) {
    std::error_code ec;
    if (documents.empty() || documents[0] != '/' || !fs::is_directory(documents, ec) ||
        resolved(documents) == resolved(std::getenv("HOME")))
      __builtin_trap();
  }

  // The whole start-up of the folders, where it can only make folders in the private one.
  if (!documents.empty() && !inside_private_folder(documents)) return 0;
  init_folders();
  if (g_save_root_ok) {
    if (!inside_private_folder(g_save_root)) __builtin_trap();
    for (int slot = 0; slot < kSaveSlots; ++slot) {
      std::string folder = save_file_path(slot, "");
      for (char& c : folder)
        if (c == '\\') c = '/';
      if (!fs::is_directory(folder)) __builtin_trap();
    }
  }
  forget_made_folders();
  return 0;
}
