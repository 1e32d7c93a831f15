// The notebook's Portal page: the pylons the party has used, each a destination it may teleport
// to; choosing one closes the window and the party arrives in the destination's town.
#include <cstdio>

#include "shell/sound.h"
#include "ui/notebook.h"
#include "ui/notebook_pages.h"
#include "ui/screen_layout.h"
#include "ui/text_draw.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/zones.h"

int16_t g_portal_choice = -1;

namespace {

constexpr int16_t kUnlockedRow = 191;  // stuff-done flag 191,k: destination k unlocked

struct portal_destination {
  const char* code;
  const char* place;
  int16_t town;  // 0: an empty slot
  location square;
  int16_t outdoor_place;  // the discoverable place whose outdoor square the party takes
};

constexpr portal_destination kDestinations[kPortalDestinations] = {
    {"Vel Ner Sem", "Fort Kestrel", 20, {55, 53}, 2},
    {"Amb Lel Kya", "Tessaly", 1, {59, 48}, 15},
    {"Zed Pel Nog", "Drenhold", 4, {6, 54}, 59},
    {"Pie Noo Ley", "Fort Corvale", 46, {24, 35}, 78},
    {"Hoo Zim Bes", "Eskaria", 6, {22, 4}, 87},
    {"Ain Eff Wyx", "The Castle", 8, {10, 29}, 84},
    {"Vai Tor Kva", "Grelmoth", 10, {47, 50}, 90},
    {"Eft Eal Dra", "Vethmor", 11, {30, 55}, 99},
    {"Kav Ait Bon", "Ysolde's Tower", 13, {39, 34}, 117},
    {"Ell Pit Esk", "Hallor's Tower", 82, {37, 36}, 20},
    {"Owa Tai Fol", "Kestrach", 12, {15, 41}, 104},
    {"Vag Obb Tor", "Fiery Region", 128, {26, 26}, 127},
    {"Eas Ter Egg", "Other Place", 127, {19, 38}, 129},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
    {"", "", 0, {0, 0}, 0},
};

// An empty slot leads nowhere: even with its flag set it is neither shown nor chosen.
bool open_destination(int16_t k) {
  return kDestinations[k].town > 0 && get_sdf(kUnlockedRow, k) != 0;
}

}  // namespace

void draw_portal_page(draw_origin origin) {
  for (int16_t k = 0; k < kPortalDestinations; ++k) {
    if (!open_destination(k)) continue;
    char text[80];
    std::snprintf(text, sizeof text, "%s - %s", kDestinations[k].code, kDestinations[k].place);
    draw_text_in_rect_at(text, kTextWrapped, 18, 3, 2, 1, origin, g_notebook_entry_rects[k]);
  }
}

void click_portal_page(int16_t x, int16_t y) {
  for (int16_t k = 0; k < kPortalDestinations; ++k) {
    if (!open_destination(k) || !point_in_rect(x, y, g_notebook_entry_rects[k])) continue;
    g_portal_choice = k;
    play_sound(170, 255);
    close_notebook();
    return;
  }
}

void teleport_to_portal_choice() {
  if (g_portal_choice < 0 || g_portal_choice >= kPortalDestinations) return;
  const portal_destination& to = kDestinations[g_portal_choice];
  g_portal_choice = -1;
  const discoverable_place& place = g_town_locations[to.outdoor_place];
  g_party.outdoor_loc = {place.x, place.y};
  enter_town(to.town, 0, 0, &to.square);
}

KEEP_SESSION_STATE(g_portal_choice);
