/*
 * Turns a who-number into a pointer into the character or map object table and answers questions
 * about what it names. Positions come by two paths: who_pos checks only the number's range, so it
 * also reads free or destroyed records, while who_pos_in_use tests the record first. The functions
 * on pairs ask who_exists about both sides, then work from the tiles get_who_loc gives.
 */
#include "world/who.h"

#include <cstdlib>

#include "world/char_record.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"

namespace {

const char_record* who_char(int16_t who) {
  return who >= 0 && who < kCharSlots ? &g_chars[who] : nullptr;
}

// Who 1005 gives index 5; the numbers between the last character slot and 1000 give null.
const map_object_record* who_object(int16_t who) {
  return who >= kWhoObjectBase && who < kWhoObjectBase + kMapObjects
             ? &g_map_objects[who - kWhoObjectBase]
             : nullptr;
}

const pos_record* who_pos(int16_t who) {
  if (const char_record* ch = who_char(who)) return &ch->pos;
  if (const map_object_record* obj = who_object(who)) return &obj->pos;
  return nullptr;
}

// In use here: the character or object tests without the destroyed word.
const pos_record* who_pos_in_use(int16_t who) {
  if (const char_record* ch = who_char(who)) return char_record_ok(*ch) ? &ch->pos : nullptr;
  if (const map_object_record* obj = who_object(who)) return object_ok(*obj) ? &obj->pos : nullptr;
  return nullptr;
}

}  // namespace

bool who_exists(int16_t who) {
  if (const char_record* ch = who_char(who)) return char_record_ok(*ch);
  if (const map_object_record* obj = who_object(who)) return object_ok(*obj) && obj->destroyed == 0;
  return false;
}

bool who_on_current_level(int16_t who) {
  if (const char_record* ch = who_char(who)) return char_record_present(*ch);
  if (const map_object_record* obj = who_object(who))
    return obj->destroyed == 0 && object_present(*obj);
  return false;
}

// A record no longer in use still gives its last stored position, so (0, 0) is not a test for
// existence.
location get_who_fine_pos(int16_t who) {
  const pos_record* pos = who_pos(who);
  return pos ? location{pos->x, pos->y} : location{0, 0};
}

location get_who_loc(int16_t who) {
  const pos_record* pos = who_pos(who);
  return pos ? location{pos->tile_x, pos->tile_y} : location{0, 0};
}

int16_t get_who_screen_height(int16_t who) {
  const pos_record* pos = who_pos(who);
  return pos ? static_cast<int16_t>(pos->screen_box.bottom - pos->screen_box.top) : 0;
}

// A destroyed object that is otherwise in use still gives its box, though who_exists denies it.
world_rect get_who_world_rect(int16_t who) {
  const pos_record* pos = who_pos_in_use(who);
  return pos ? pos->box : world_rect{0, 0, 0, 0};
}

int16_t get_who_level(int16_t who) {
  const pos_record* pos = who_pos_in_use(who);
  return pos ? pos->level : static_cast<int16_t>(-1);
}

screen_rect get_who_screen_rect(int16_t who) {
  const pos_record* pos = who_pos(who);
  return pos ? pos->screen_box : screen_rect{0, 0, 0, 0};
}

// 0 also comes back for two on the same tile, and levels are not compared; tiles (3, 4) and (8, 6)
// give 5.
int16_t who_tile_dist(int16_t a, int16_t b) {
  if (!who_exists(a) || !who_exists(b)) return 0;
  const location la = get_who_loc(a), lb = get_who_loc(b);
  return chebyshev_dist(la.x, la.y, lb.x, lb.y);
}

int16_t who_height_diff(int16_t a, int16_t b) {
  if (!who_exists(a) || !who_exists(b)) return 0;
  const location la = get_who_loc(a), lb = get_who_loc(b);
  // Heights 2 and 5 give 3 in either order.
  return static_cast<int16_t>(std::abs(get_height_at(la.x, la.y) - get_height_at(lb.x, lb.y)));
}

int32_t who_dist(int16_t a, int16_t b) {
  if (!who_exists(a) || !who_exists(b)) return 0;
  const location la = get_who_loc(a), lb = get_who_loc(b);
  return fast_dist(la.x, la.y, lb.x, lb.y);
}
