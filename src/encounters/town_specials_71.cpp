// The specials of town 71: four portals whose combined state must be steered to the goal, and
// crystals that set energy beams blazing. Its numbered texts are in text library 63.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/town_setup.h"

using namespace terms;

namespace {

constexpr door_row kDoors[] = {
    {14, 70, 5, 20, 2},
};

// The next portal state by the state now (SDF 71,8) and the portal taken (special - 20).
constexpr int16_t kGoal = 5;
constexpr int16_t kPortalNext[4][4] = {
    {1, 1, 0, 0},
    {0, 2, 1, 1},
    {1, 2, 3, 0},
    {3, 5, 2, 2},
};
struct square {
  int16_t x;
  int16_t y;
};
// The marker square that lights (floor 4) in each state; the other three show floor 0.
constexpr square kMarkers[4] = {{56, 49}, {59, 52}, {53, 52}, {56, 55}};
constexpr int16_t kLitMarker = 4;

void portal(int16_t special) {
  if (!ask_enter_portal()) return;
  // Only states 0..3 are ever stored; any other value starts again from state 0.
  const uint8_t now = sdf(71, 8);
  const int16_t next = kPortalNext[now <= 3 ? now : 0][special - 20];
  if (next == kGoal) {
    teleport(47, 54);
    return;
  }
  if (sdf(71, 7) == 0) {
    set_sdf(71, 7, 1);
    text(63, 40);
  }
  log_text("The portal throws you back. You feel disoriented.", 2);
  set_sdf(71, 8, static_cast<uint8_t>(next));
  for (int16_t state = 0; state < 4; ++state)
    set_floor(kMarkers[state].x, kMarkers[state].y, 0, state == next ? kLitMarker : 0);
}

// A crystal: once lit (its flag set, the paired flag cleared) it blazes with a log line or a
// place text, and its beam squares become terrain 309.
struct crystal_row {
  int16_t special;
  int16_t lit;     // SDF 71,lit := 1
  int16_t paired;  // SDF 71,paired := 0
  const char* line;
  int16_t place_text;  // 0: none
  std::span<const square> beam;
};
constexpr square kSouthBeam[] = {{44, 43}, {45, 43}, {46, 43}, {47, 43}, {48, 43}, {49, 43}};
constexpr square kNorthBeam[] = {{51, 7}, {52, 7}, {55, 11}, {56, 10}, {57, 10}};
constexpr square kHallBeam[] = {{41, 54}, {42, 54}};
constexpr crystal_row kCrystals[] = {
    {24, 25, 26, "Suddenly, the crystals to the south blaze with magical fire!", 0, kSouthBeam},
    {25, 27, 28, "Suddenly, the crystals to the north blaze with magical fire!", 0, kNorthBeam},
    {30, 23, 24, nullptr, 28, kHallBeam},
};
constexpr int16_t kBlaze = 173;
constexpr int16_t kBeam = 309;

bool crystal(int16_t special) {
  for (const crystal_row& row : kCrystals) {
    if (row.special != special) continue;
    if (sdf(71, row.lit) != 0) return true;
    if (row.line != nullptr) log_text(row.line, 2);
    set_sdf(71, row.lit, 1);
    set_sdf(71, row.paired, 0);
    play_sound(kBlaze, 255);
    if (row.place_text > 0) message(row.place_text, 1);
    for (const square& s : row.beam) terrain(s.x, s.y, kBeam);
    return true;
  }
  return false;
}

}  // namespace

bool town_specials_71(int16_t special) {
  if (run_row(kDoors) || crystal(special)) return true;
  if (special >= 20 && special <= 23) {
    portal(special);
  } else if (special == 31) {
    award_medal(12);
  }
  return true;
}
