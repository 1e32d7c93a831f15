/*
 * Runs the fixed table of short-lived effects: sprite animations, speech bubbles, floating texts
 * and bar captions share g_effects and are told apart by their kind. An effect starts in
 * create_sfx, which fills a free record; step_sfx then moves its frame on by one whenever its
 * timer is due and frees the record at the end, while draw_sfx shows its present frame. A negative
 * frame means the effect is still waiting: it is stepped but not drawn. An owner ties an effect to
 * a character or map object by who-number, and -1 leaves it without one.
 */
#include "shell/effect_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "rules/area_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/map_clicks.h"
#include "shell/particles.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "ui/message_log.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/utilities.h"
#include "world/visual_records.h"
#include "world/who.h"

namespace {

constexpr int16_t kFree = -1;
constexpr int16_t kBubble = 1000;
constexpr int16_t kFirstFloatingText = 1001;
constexpr int16_t kLastFloatingText = 1005;
constexpr int16_t kBarCaption = 1006;
constexpr int16_t kTextBytes = 40;
constexpr uint32_t kTextStepMs = 32;
constexpr uint32_t kBubbleStepMs = 80;
constexpr int16_t kTextFrames = 15;
constexpr int16_t kCutsceneTextFrames = 30;
constexpr int16_t kBarFrames = 40;
constexpr int16_t kTextGap = 7;  // ticks between two texts over one owner
constexpr int16_t kMaxBurst = 16;
constexpr int16_t kDamageFire = 2, kDamageEnergy = 1, kDamageCold = 6;
constexpr int16_t kEveryone = 2;

bool is_text(int16_t kind) { return kind >= kBubble; }
bool is_animation(int16_t kind) { return kind >= 0 && kind < kNumSfxDefs; }
bool record_ok(int16_t e) { return e >= 0 && e < kEffects; }

// Animation cells of the effect's sheet.
int16_t cells_of(const sfx_def& def) {
  const graphic_ref& g = def.graphic;
  if (g.template_num < 0 || g.template_num >= kNumTemplateDefs || g.sheet < 0 || g.sheet > 9) return 1;
  const int16_t n = g_template_defs[g.template_num].num_icons[g.sheet];
  // At least 1 in every case, because draw_animation takes a remainder by this count.
  return n > 0 ? n : 1;
}

bool template_set(const sfx_def& def) { return def.graphic.template_num > 0; }

// An owner of -1 falls in neither range, so create_sfx can call this without testing first.
void set_attached_flag(int16_t who) {
  if (who >= 0 && who < kCharSlots) g_chars[who].has_attached_effects = 1;
  if (who >= kWhoObjectBase && who < kWhoObjectBase + kMapObjects)
    g_map_objects[who - kWhoObjectBase].has_attached_effects = 1;
}

screen_rect owner_box(const effect_record& e) {
  return e.owner >= 0 ? get_who_screen_rect(e.owner) : e.pos.screen_box;
}

// The area action of an animation at its special frame, strength d around its point.
void area_action(const effect_record& e, const sfx_def& def) {
  const int16_t a = def.amount_of_effect;
  // The successes reduce the strength: an amount of 12 with 2 successes acts with 10, and nothing
  // happens at zero or below.
  const int16_t d = static_cast<int16_t>(a - count_percent_successes(a, 10));
  if (d <= 0) return;
  const int32_t x = e.pos.x, y = e.pos.y;
  static constexpr int16_t kStatuses[4] = {2, 6, 5, 17};
  switch (def.sfx_effect) {
    case 1:
      damage_nearby(x, y, 5, d, kDamageFire, kEveryone);
      break;
    case 2:
      heal_nearby(x, y, 5, d, kEveryone);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      // Effects 3 to 6 index the table from 0, so effect 5 takes kStatuses[2], which is status 5.
      status_nearby(x, y, 5, kStatuses[def.sfx_effect - 3], d, kEveryone);
      break;
    case 7:
      damage_nearby(x, y, 4, d, kDamageCold, kEveryone);
      break;
    case 8:
      damage_nearby(x, y, 4, d, kDamageEnergy, kEveryone);
      break;
    default:
      break;
  }
}

void step_text(effect_record& e, uint32_t now) {
  // Timed from now and not from the old due time, so a late frame is not followed by a run of
  // catch-up steps.
  e.next_ms = now + (e.kind == kBubble ? kBubbleStepMs : kTextStepMs);
  // A text waiting at a negative frame keeps its height and starts to rise only when it shows.
  if (e.variant > 0 && e.frame >= 0) ++e.lift;
  // A floating text lasts 15 steps of 32 ms, about half a second. A cutscene doubles the steps for
  // texts and bubbles, but a bar caption gets 40 either way.
  const int16_t frames = e.kind == kBarCaption ? kBarFrames : (g_cutscene_mode ? kCutsceneTextFrames : kTextFrames);
  if (e.frame >= frames) reset_effect_record(e);
}

void step_animation(effect_record& e, uint32_t now) {
  const sfx_def& def = g_sfx_defs[e.kind];
  e.next_ms = now + static_cast<uint32_t>(std::max<int16_t>(def.ms_per_step, 0));
  // With 6 cells, frames 0 to 5 show and the step to 6 frees the record. This must come first,
  // since the lines below would otherwise act on a finished effect.
  if (e.frame >= cells_of(def)) return reset_effect_record(e);
  if (e.frame == 1 && def.sfx_sound >= 0) play_sound(def.sfx_sound, 255);
  // Frames go up by exactly one a step, so this equality holds at most once in the life of an
  // effect.
  if (e.frame == def.step_special_thing_on) area_action(e, def);
  // Rises 3 units every two frames. The test is against zero and not 1 because a waiting effect
  // has negative frames, whose odd remainders are -1.
  if (e.variant == 1) e.lift = static_cast<int16_t>(e.lift + (e.frame % 2 != 0 ? 2 : 1));
  if (e.variant == 2 || e.variant == 3) e.lift = static_cast<int16_t>(e.lift - 10);
}

void draw_animation(const effect_record& e) {
  const sfx_def& def = g_sfx_defs[e.kind];
  graphic_ref ref = def.graphic;
  int16_t row = 0;
  if (ref.template_num >= 0 && ref.template_num < kNumTemplateDefs &&
      g_template_defs[ref.template_num].all_in_one_sheet) {
    // Such a template keeps its sheets as rows of one picture, so the sheet number picks the row
    // and sheet 0 is the one fetched.
    row = ref.sheet;
    ref.sheet = 0;
  }
  const int16_t slot = get_graphic_sheet(ref);
  // Without a sheet the effect is not drawn, but step_sfx still advances and ends it.
  if (slot < 0) return;
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  const int16_t column = static_cast<int16_t>(e.frame % cells_of(def));
  // Cells are separated by one-pixel lines, with one before the first: at a width of 32, column 2
  // starts at 1 + 2 * 33 = 67.
  const int16_t top = static_cast<int16_t>(1 + row * (h + 1)), left = static_cast<int16_t>(1 + column * (w + 1));
  const screen_rect source = {top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  draw_graphic(g_sheet_graphics[slot], source, e.pos.screen_box, kBlitTinted,
               e.variant == 3 || e.variant == 4 ? 1 : 0, 0);
  reset_draw_state();
}

void draw_text(const effect_record& e) {
  if (e.kind == kBubble) {
    draw_text_bubble(e.text, e.lift, 0, 10, owner_box(e));
  } else if (e.kind == kBarCaption) {
    draw_text_bubble(e.text, static_cast<int16_t>(e.lift + 8), 4, 15, owner_box(e));
  } else if (e.kind <= kLastFloatingText) {
    // The kind carries the colour, so 1003 gives 2. The text uses the record's own box, where
    // bubbles and captions go by owner_box.
    draw_text_bubble(e.text, static_cast<int16_t>(e.lift + 12),
                     static_cast<int16_t>(e.kind - kFirstFloatingText), 10, e.pos.screen_box);
  }
}

}  // namespace

// ---- The table ----

void clear_effects() {
  for (effect_record& e : g_effects) reset_effect_record(e);
}

void clear_effects_attached_to(int16_t who) {
  // Without this, -1 would match every effect that has no owner and free them all.
  if (who < 0) return;
  for (effect_record& e : g_effects)
    if (e.kind != kFree && e.owner == who) reset_effect_record(e);
}

void detach_effects_from(int16_t who) {
  if (who < 0) return;
  // With the owner gone, owner_box falls back on the record's own position and the effect plays on
  // to its end.
  for (effect_record& e : g_effects)
    if (e.kind != kFree && e.owner == who) e.owner = -1;
}

void remove_text_bubble(int16_t who) {
  for (effect_record& e : g_effects)
    if (e.kind == kBubble && e.owner == who) reset_effect_record(e);
}

int16_t first_free_effect() {
  for (int16_t e = 0; e < kEffects; ++e)
    if (g_effects[e].kind == kFree) return e;
  // create_sfx refuses record -1, so callers pass this result straight on and a full table just
  // drops the effect.
  return -1;
}

bool effect_sfx_active() {
  // An effect counts from its creation until its record is freed, so also while it waits and after
  // its action has happened.
  for (const effect_record& e : g_effects)
    if (is_animation(e.kind) && g_sfx_defs[e.kind].sfx_effect > 0) return true;
  return false;
}

// ---- Creation ----

void create_sfx(int16_t record, int16_t kind, int16_t owner, int32_t x, int32_t y,
                int16_t start_frame, const char* text, int16_t lift, int16_t variant) {
  // A record in use is never overwritten; the call then does nothing and reports nothing.
  if (!record_ok(record) || g_effects[record].kind != kFree) return;
  if (!is_animation(kind) && (kind < kBubble || kind > kBarCaption)) return;
  if (kind == kBubble && is_combat()) return;
  effect_record& e = g_effects[record];
  reset_effect_record(e);
  e.kind = kind;
  const bool who = (owner >= 0 && owner < kCharSlots) ||
                   (owner >= kWhoObjectBase && owner < kWhoObjectBase + kMapObjects);
  // A number outside both who ranges becomes -1, so later code can take any owner of 0 or more as
  // a valid who-number.
  e.owner = who ? owner : int16_t{-1};
  set_attached_flag(e.owner);
  e.variant = variant;
  e.lift = lift;
  e.pos.level = g_party.cur_level;
  if (is_text(kind)) {
    e.frame = start_frame;
    if (kind >= kFirstFloatingText && kind <= kLastFloatingText) {
      // Texts over one owner follow each other at a few ticks' distance.
      bool others = false;
      int16_t lowest = 0;
      for (const effect_record& other : g_effects) {
        // Speech bubbles, animations and free records do not count here, but bar captions do.
        // Texts without an owner share -1 and so queue up with each other.
        if (&other == &e || other.kind <= kBubble || other.owner != e.owner) continue;
        lowest = others ? std::min(lowest, other.frame) : other.frame;
        others = true;
      }
      // The start_frame passed in is not used for floating texts. Three texts added at one moment
      // start at 0, -7 and -14; if the latest one is already at frame 10, the new one starts at
      // once, as min(0, 3) is 0.
      e.frame = others ? static_cast<int16_t>(std::min(0, lowest - kTextGap)) : int16_t{0};
    }
    init_pos_record(e.pos, x + 128, y + 128, 64, 64, 64, 64);
    e.next_ms = g_now_ms + kTextStepMs;
  } else {
    const sfx_def& def = g_sfx_defs[kind];
    int16_t w = 0, h = 0;
    if (def.graphic.template_num >= 0 && def.graphic.template_num < kNumTemplateDefs) {
      w = g_template_defs[def.graphic.template_num].icon_width;
      h = g_template_defs[def.graphic.template_num].icon_height;
    }
    init_pos_record(e.pos, x, y, 64, 64, w, h);
    e.next_ms = g_now_ms + static_cast<uint32_t>(std::max<int16_t>(def.ms_per_step, 0));
    e.frame = start_frame;
    // These variants fall 10 units a step, so they start higher: 6 cells add 50, which the five
    // steps to the last cell use up.
    if (variant == 2 || variant == 3) e.lift = static_cast<int16_t>(e.lift + 50 * cells_of(def) / 6);
  }
  if (text != nullptr) {
    // strncpy writes no terminator when the source fills the space, so the last byte is set by
    // hand.
    std::strncpy(e.text, text, kTextBytes - 1);
    e.text[kTextBytes - 1] = '\0';
  }
  reset_slot_counts();
}

void add_floating_text(int16_t slot, const char* text, int16_t colour) {
  if (!char_slot_present(slot) || text == nullptr) return;
  // 39 characters are the most that fit with the terminator. Longer texts are refused here,
  // whereas create_sfx would cut them.
  if (std::strlen(text) >= static_cast<size_t>(kTextBytes)) {
    add_log_message("Floating text too long.", kLogRefusal);
    return;
  }
  if (colour < 0 || colour > kLastFloatingText - kFirstFloatingText) colour = 0;
  const pos_record& p = g_chars[slot].pos;
  // Variant 1 makes step_text raise the text one unit a step from its starting lift of 15.
  create_sfx(first_free_effect(), static_cast<int16_t>(kFirstFloatingText + colour), slot, p.x, p.y, 0,
             text, 15, 1);
}

void add_floating_text_fmt(int16_t slot, const char* text1, int16_t number, const char* text2,
                           int16_t colour) {
  char line[256];
  // -1 stands for no number, so a value of -1 cannot be shown. A line cut off at 255 characters is
  // still over the limit and gets refused, so a cut text never appears.
  if (number == -1)
    std::snprintf(line, sizeof line, "%s%s", text1, text2);
  else
    std::snprintf(line, sizeof line, "%s%d%s", text1, number, text2);
  add_floating_text(slot, line, colour);
}

void run_sfx_on_who(int16_t who, int16_t type, int16_t count, int16_t variant, int16_t nodelay) {
  if (!who_on_current_level(who)) return;
  if (type < 0 || type >= kNumSfxDefs) {
    add_log_message("Error: Tried to make sfx out of range.", kLogRefusal);
    return;
  }
  const sfx_def& def = g_sfx_defs[type];
  // The cap keeps one call from using up more than 16 records; a count of zero or less makes
  // nothing.
  const int16_t n = std::clamp<int16_t>(count, 0, kMaxBurst);
  const world_rect box = get_who_world_rect(who);
  const location at = get_who_fine_pos(who);
  const int32_t base_x = at.x + (box.right - box.left), base_y = at.y + (box.bottom - box.top);
  const int16_t height = get_who_screen_height(who);
  for (int16_t k = 0; k < n; ++k) {
    if (template_set(def)) {
      int16_t lift = variant <= 0 ? get_ran(1, 0, 45) : int16_t{0};
      int32_t x = base_x, y = base_y;
      // A single effect sits at three quarters of the target's height without scatter. In a burst,
      // each effect is shifted along x or y, never both.
      if (n == 1) {
        lift = static_cast<int16_t>(height * 3 / 4);
      } else {
        if (box.bottom - box.top > 128) lift = static_cast<int16_t>(lift + height / 2);
        const int16_t shift = get_ran(1, 0, 128);
        if (get_ran(1, 0, 1) == 0) x -= shift;
        else y -= shift;
      }
      // The start frame of -k staggers the burst: with a count of 3 they begin at 0, -1 and -2,
      // each showing one step after the last. Variant 3 gets no owner, so it is not drawn or
      // cleared along with the target.
      create_sfx(first_free_effect(), type, variant == 3 ? int16_t{-1} : who, x, y,
                 static_cast<int16_t>(-k), nodelay ? "nodelay" : "", lift, variant);
    }
    // Particles do not need a template, so an effect without a picture can still spawn them, once
    // per round. Map objects get none.
    if (who < kCharSlots && def.particle_type >= 0)
      spawn_char_particles(1, who, def.particle_type, def.particle_movement, 0, 0);
  }
}

void run_sparkles_on_space(int32_t x, int32_t y, int16_t type, int16_t count, int16_t variant) {
  if (type < 0 || type >= kNumSfxDefs) {
    add_log_message("Error: Tried to make sfx out of range.", kLogRefusal);
    return;
  }
  const sfx_def& def = g_sfx_defs[type];
  if (!template_set(def)) return;
  for (int16_t k = 0; k < count; ++k) {
    const int16_t lift = variant <= 0 ? get_ran(1, 0, 45) : int16_t{60};
    // World units are 256 to a square, so square (3, 5) gives the point (1024, 1536).
    int32_t px = x * 256 + 256, py = y * 256 + 256;
    if (count > 1) {
      const int16_t shift = get_ran(1, 0, 128);
      if (get_ran(1, 0, 1) == 0) px -= shift;
      else py -= shift;
    }
    create_sfx(first_free_effect(), type, -1, px, py, static_cast<int16_t>(-k), "", lift, variant);
  }
}

// ---- Advance and drawing ----

void step_sfx(int16_t record, uint32_t now) {
  if (g_game_mode == kModeOutdoors || !record_ok(record)) return;
  effect_record& e = g_effects[record];
  // One call makes at most one step, however long ago the record fell due.
  if (e.kind == kFree || !timer_reached(now, e.next_ms)) return;
  ++e.frame;
  if (is_text(e.kind)) {
    step_text(e, now);
  } else if (is_animation(e.kind)) {
    step_animation(e, now);
  } else {
    // A kind that is neither text nor animation can't be stepped, so its record is freed instead
    // of staying in use for good.
    reset_effect_record(e);
  }
}

void draw_sfx(int16_t record) {
  if (g_game_mode == kModeOutdoors || !record_ok(record)) return;
  const effect_record& e = g_effects[record];
  if (e.kind == kFree || e.frame < 0) return;
  if (is_text(e.kind))
    draw_text(e);
  else if (is_animation(e.kind))
    draw_animation(e);
}

int16_t draw_attached_sfx(int16_t who, const world_rect& box, int16_t in_front) {
  int16_t found = 0;
  for (int16_t i = 0; i < kEffects; ++i) {
    const effect_record& e = g_effects[i];
    if (e.kind == kFree || e.owner != who || who < 0) continue;
    // Counted before the tests below, so the result covers all records attached to who, including
    // texts and animations on the other side of the box.
    ++found;
    if (!is_animation(e.kind)) continue;
    // Calling once with in_front 0 and once with 1 draws each attached animation exactly once,
    // around the drawing of its owner.
    if (world_box_in_front(e.pos.box, box) == (in_front != 0)) draw_sfx(i);
  }
  return found;
}
