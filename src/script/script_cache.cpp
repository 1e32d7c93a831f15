// The script cache: programs by file name and kind, for one data folder at a time.
#include "script/script_cache.h"

#include <string>
#include <unordered_map>

#include "script/script_program.h"
#include "world/folders.h"
#include "world/session_state.h"

namespace {

struct script_cache {
  std::string folder;  // the data folder the programs were read from
  std::unordered_map<std::string, script_program*> programs;
  ~script_cache() {
    for (auto& entry : programs) release_script_program(entry.second);
  }
};
script_cache g_script_cache;

std::string cache_key(const char* name, int16_t kind) {
  std::string key(name);
  key += '\n';
  key += std::to_string(kind);
  return key;
}

// Forgets the programs of another data folder.
void follow_data_folder() {
  if (g_script_cache.folder != g_data_folder) {
    clear_script_cache();
    g_script_cache.folder = g_data_folder;
  }
}

}  // namespace

script_program* find_cached_script_program(const char* name, int16_t kind) {
  follow_data_folder();
  const auto found = g_script_cache.programs.find(cache_key(name, kind));
  return found == g_script_cache.programs.end() ? nullptr : found->second;
}

void cache_script_program(const char* name, int16_t kind, script_program& program) {
  follow_data_folder();
  script_program*& kept = g_script_cache.programs[cache_key(name, kind)];
  if (kept == &program) return;
  release_script_program(kept);
  retain_script_program(program);
  kept = &program;
}

void clear_script_cache() {
  for (auto& entry : g_script_cache.programs) release_script_program(entry.second);
  g_script_cache.programs.clear();
  g_script_cache.folder.clear();
}

KEEP_LOADED_STATE([] { clear_script_cache(); });
