/*
 * Keeps loaded sprite sheets in parallel arrays that share one slot index, packed so that a search
 * need only look below g_sheet_count. A draw goes through get_graphic_sheet, which searches by
 * key, loads on a miss and then searches again. Each successful search sets a used mark;
 * purge_graphic_sheets reads those marks to choose what to release, then clears them. Slots below
 * kFixedSheets are spared by position alone, so flush_graphic_sheets has to fill them before other
 * sheets are loaded. The recolouring half changes decoded pixels through lookup tables before a
 * texture is made from them.
 */
#include "shell/sprite_cache.h"

#include <array>
#include <utility>

#include "platform/platform.h"
#include "shell/instance_list.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"  // g_deliverable
#include "world/session_state.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/pictures.h"

kit::KGraphic* g_sheet_graphics[kSheetSlots] = {};
int16_t g_sheet_cell_w[kSheetSlots] = {};
int16_t g_sheet_cell_h[kSheetSlots] = {};
int16_t g_sheet_count = 0;

namespace {

graphic_ref g_sheet_keys[kSheetSlots] = {};
// Non-zero once a search has found the sheet since the last purge. A new sheet starts at 0 and
// gets its mark from the search that follows its load.
int16_t g_sheet_used[kSheetSlots] = {};

// The fixed sheets, loaded into slots 0..6 when the cache is flushed while empty.
struct fixed_sheet {
  // The cell size is written out here because these sheets are loaded directly, not through
  // get_graphic_sheet, which takes the size from the template's icon.
  int16_t template_num, cell_width, cell_height;
};
constexpr fixed_sheet kFixedSheetList[kFixedSheets] = {
    {50, 36, 36}, {51, 36, 36}, {52, 36, 36}, {53, 36, 36},
    {38, 64, 44}, {33, 29, 35}, {63, 36, 42},
};

// Colour variants are dropped at reduced graphics, and always by the software-drawn program,
// which never recolours a sheet.
void drop_adjustments(graphic_ref& ref) {
  // With the adjustments cleared, requests that differ only in colour match the same key and share
  // one slot.
  if (g_settings.graphics_level > 0 || g_deliverable == kDeliverableDirectX) {
    ref.coloradj = 0;
    ref.appearadj = 0;
  }
}

// Works on an empty slot too, since deleting a null pointer does nothing. The key, cell size and
// g_sheet_count are left to the caller.
void release_slot(int16_t slot) {
  delete g_sheet_graphics[slot];
  g_sheet_graphics[slot] = nullptr;
  g_sheet_used[slot] = 0;
}

// The three value tables of the recolouring. Brightening stops at 254, so a recoloured pixel
// never becomes the sheets' white colour key.
struct recolour_tables {
  std::array<uint8_t, 256> darken, brighten, invert;
};
const recolour_tables& tables() {
  static const recolour_tables built = [] {
    recolour_tables t{};
    for (int v = 0; v < 256; ++v) {
      // 200 becomes 140 when darkened. When brightened, 100 becomes 140, while 183 would give 256
      // and is held at 254.
      t.darken[v] = static_cast<uint8_t>(v == 255 ? 255 : v * 7 / 10);
      t.brighten[v] = static_cast<uint8_t>(v == 255 ? 255 : (v * 14 / 10 > 254 ? 254 : v * 14 / 10));
      t.invert[v] = static_cast<uint8_t>(v == 255 ? 0 : 254 - v);
    }
    return t;
  }();
  return built;
}

void map_channels(uint8_t& r, uint8_t& g, uint8_t& b, const std::array<uint8_t, 256>& table) {
  r = table[r];
  g = table[g];
  b = table[b];
}

}  // namespace

// Template 50, sheet 3 gives 1503. The sheet has one decimal digit to itself, so it must stay
// within 0..9.
int16_t sheet_picture_number(int16_t template_num, int16_t sheet) {
  return static_cast<int16_t>(template_num * 10 + sheet + 1000);
}

int16_t find_graphic_sheet(const graphic_ref& request) {
  graphic_ref ref = request;
  if (g_deliverable == kDeliverableDirectX) drop_adjustments(ref);
  for (int16_t i = 0; i < g_sheet_count; ++i) {
    const graphic_ref& key = g_sheet_keys[i];
    // The appearance adjustment is not compared, so two requests that differ only in it get the
    // same slot.
    if (g_sheet_graphics[i] != nullptr && key.template_num == ref.template_num &&
        key.sheet == ref.sheet && key.coloradj == ref.coloradj) {
      g_sheet_used[i] = 1;
      return i;
    }
  }
  return -1;
}

bool load_graphic_sheet(graphic_ref& ref, int16_t cell_width, int16_t cell_height) {
  if (ref.template_num < 0 || ref.sheet < 0) return false;
  // Larger numbers would leave the picture numbering.
  if (ref.template_num >= kNumTemplateDefs || ref.sheet > 9) return false;
  if (find_graphic_sheet(ref) >= 0) return true;
  if (g_sheet_count >= kSheetSlots) {
    if (g_game_mode < kModeOutdoors) return false;
    purge_graphic_sheets();
    if (g_sheet_count >= kSheetSlots) return false;
  }
  drop_adjustments(ref);
  const int16_t slot = g_sheet_count;
  // The slot is filled in before its picture is loaded, but the count rises only on success. A
  // failed load therefore stays outside the searched range and the next load reuses the slot.
  g_sheet_keys[slot] = ref;
  g_sheet_cell_w[slot] = cell_width;
  g_sheet_cell_h[slot] = cell_height;
  g_sheet_used[slot] = 0;
  g_sheet_graphics[slot] = nullptr;
  if (!load_pict_file(sheet_picture_number(ref.template_num, ref.sheet), g_sheet_graphics[slot],
                      ref.coloradj))
    return false;
  ++g_sheet_count;
  return true;
}

int16_t get_graphic_sheet(graphic_ref& ref) {
  drop_adjustments(ref);
  // Purging starts at 245 sheets, before the table is full, and comes before the search because a
  // purge can move sheets to other slots.
  if (g_sheet_count > 244 && g_game_mode >= kModeOutdoors) purge_graphic_sheets();
  const int16_t found = find_graphic_sheet(ref);
  if (found >= 0) return found;
  int16_t width = 0, height = 0;
  if (ref.template_num >= 0 && ref.template_num < kNumTemplateDefs) {
    width = g_template_defs[ref.template_num].icon_width;
    height = g_template_defs[ref.template_num].icon_height;
  }
  // A sheet that cannot be had is not fatal: free what can be freed; a later draw asks again.
  if (!load_graphic_sheet(ref, width, height)) flush_graphic_sheets();
  // Searching again also sets the used mark on the new sheet, and gives -1 when the load failed.
  return find_graphic_sheet(ref);
}

void purge_graphic_sheets() {
  g_instance_list_crowded = 0;
  for (int16_t i = kFixedSheets; i < g_sheet_count; ++i) {
    if (g_sheet_used[i] != 0) continue;
    release_slot(i);
    // The last sheet fills the hole to keep the slots packed. Its old pointer is then cleared so
    // that one graphic never has two owning slots and is not deleted twice.
    const int16_t last = static_cast<int16_t>(g_sheet_count - 1);
    if (last != i) {
      g_sheet_graphics[i] = g_sheet_graphics[last];
      g_sheet_keys[i] = g_sheet_keys[last];
      g_sheet_cell_w[i] = g_sheet_cell_w[last];
      g_sheet_cell_h[i] = g_sheet_cell_h[last];
      g_sheet_used[i] = g_sheet_used[last];
      g_sheet_graphics[last] = nullptr;
    }
    --g_sheet_count;
  }
  // From here on, only sheets found after this purge count as used for the next one.
  for (int16_t i = 0; i < g_sheet_count; ++i) g_sheet_used[i] = 0;
  unload_idle_sounds();
}

bool flush_graphic_sheets() {
  if (g_sheet_count == 0) {
    for (const fixed_sheet& fixed : kFixedSheetList) {
      graphic_ref ref{};
      ref.template_num = fixed.template_num;
      load_graphic_sheet(ref, fixed.cell_width, fixed.cell_height);
    }
  }
  for (int16_t i = kFixedSheets; i < g_sheet_count; ++i) release_slot(i);
  g_sheet_count = kFixedSheets;
  return true;
}

void clear_graphic_sheet_cache() {
  for (int16_t i = 0; i < kSheetSlots; ++i) {
    release_slot(i);
    g_sheet_keys[i] = graphic_ref{};
    g_sheet_cell_w[i] = 0;
    g_sheet_cell_h[i] = 0;
  }
  g_sheet_count = 0;
}

// ---- Recolouring ----

void recolour_pixel(uint8_t& r, uint8_t& g, uint8_t& b, int16_t flags) {
  if (r == 255 && g == 255 && b == 255) return;
  const recolour_tables& t = tables();
  if (flags & kRecolourGreyAlt) flags |= kRecolourGrey;
  if (flags & kRecolourDarken) map_channels(r, g, b, t.darken);
  if (flags & kRecolourBrighten) map_channels(r, g, b, t.brighten);
  if (flags & kRecolourInvert) map_channels(r, g, b, t.invert);
  if (flags & kRecolourGrey) {
    // Green weighs half, red and blue a quarter each, rounded down separately: (200, 100, 50)
    // gives 50 + 12 + 50 = 112. The sum is at most 253, so grey cannot turn into the white key.
    const uint8_t grey = static_cast<uint8_t>(g / 2 + b / 4 + r / 4);
    r = g = b = grey;
  }
  if (flags & kRecolourBrightenRed) r = t.brighten[r];
  if (flags & kRecolourBrightenGreen) g = t.brighten[g];
  if (flags & kRecolourBrightenBlue) b = t.brighten[b];
  // Combined swaps make a rotation: with the first two flags (10, 20, 30) becomes (30, 20, 10),
  // then (30, 10, 20).
  if (flags & kRecolourSwapRedBlue) std::swap(r, b);
  if (flags & kRecolourSwapGreenBlue) std::swap(g, b);
  if (flags & kRecolourSwapRedGreen) std::swap(r, g);
}

bool load_recoloured_picture(kit::KGraphic& picture, const char* path, bool, bool alpha,
                             int16_t recolour_flags) {
  kit::Image image;
  if (!kit::decode_image_file(path, image)) {
    picture.load_pixels(0, 0, nullptr);  // the old texture goes either way
    return false;
  }
  // Steps over whole four-byte pixels and leaves the alpha byte as it was.
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
    recolour_pixel(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], recolour_flags);
  if (!alpha) image.source_has_alpha = false;
  picture.set_filtering(false);
  return picture.load_image(image);
}
KEEP_LOADED_STATE([] { clear_graphic_sheet_cache(); });
