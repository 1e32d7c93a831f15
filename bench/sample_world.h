// The benchmarks' fixture: the sample world's data folder made by the build, its definition
// files parsed once, and the game in a town on level 0.
#pragma once

#include <cstdio>

#include "script/definition_parser.h"
#include "shell/frame_loop.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

inline void use_sample_world() {
  static bool done = false;
  if (done) return;
  done = true;
  std::snprintf(g_data_folder, sizeof g_data_folder, "%s/", QUELLAN_SAMPLE_DATA_DIR);
  load_scen_data();
  g_game_mode = kModeTown;
  g_party.cur_level = 0;
}
