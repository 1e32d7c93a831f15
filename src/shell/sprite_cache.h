// The sprite-sheet cache: every map sprite is a cell of a sheet picture named by a graphic_ref
// (template, sheet, colour adjustment). 250 slots, the first 7 holding fixed sheets that stay;
// a sheet loads on its first request, sheets not drawn since the last purge are released, and
// zone changes flush everything but the fixed sheets. A slot number is only good until the
// next purge or flush: callers look the sheet up every frame.
#pragma once

#include <cstdint>

struct graphic_ref;
namespace kit {
class KGraphic;
}

inline constexpr int16_t kSheetSlots = 250;
inline constexpr int16_t kFixedSheets = 7;

extern kit::KGraphic* g_sheet_graphics[kSheetSlots];
extern int16_t g_sheet_cell_w[kSheetSlots];
extern int16_t g_sheet_cell_h[kSheetSlots];
extern int16_t g_sheet_count;  // slots 0..count-1 are in use

// The slot of the loaded sheet (loading it on first use), or -1. At a reduced graphics level
// the request's colour and appearance adjustments are cleared in place first.
int16_t get_graphic_sheet(graphic_ref& ref);
// True when the sheet is in the cache afterwards; the slot gets the given cell size.
bool load_graphic_sheet(graphic_ref& ref, int16_t cell_width, int16_t cell_height);
// The slot holding the sheet (same template, sheet and colour adjustment), marked as used;
// -1 when it is not cached.
int16_t find_graphic_sheet(const graphic_ref& ref);
// Releases the sheets not found since the last purge (never the fixed ones).
void purge_graphic_sheets();
// Releases every sheet but the fixed ones, loading those first when the cache is empty.
bool flush_graphic_sheets();
// Empties the cache tables (releasing what they hold) without loading anything.
void clear_graphic_sheet_cache();
// The picture number of a sheet: template x 10 + sheet + 1000.
int16_t sheet_picture_number(int16_t template_num, int16_t sheet);

// Recolour flags of a colour adjustment.
inline constexpr int16_t kRecolourSwapRedBlue = 1;
inline constexpr int16_t kRecolourSwapGreenBlue = 2;
inline constexpr int16_t kRecolourSwapRedGreen = 4;
inline constexpr int16_t kRecolourGreyAlt = 8;  // counts as kRecolourGrey
inline constexpr int16_t kRecolourDarken = 0x10;
inline constexpr int16_t kRecolourBrighten = 0x20;
inline constexpr int16_t kRecolourInvert = 0x40;
inline constexpr int16_t kRecolourGrey = 0x80;
inline constexpr int16_t kRecolourBrightenRed = 0x100;
inline constexpr int16_t kRecolourBrightenGreen = 0x200;
inline constexpr int16_t kRecolourBrightenBlue = 0x400;

// Loads a picture file with the recolour flags applied to every pixel but pure white, then the
// picture's colour key; unsmoothed. True when the picture was made. The game always passes
// high_quality false and alpha true; keyed pixels are transparent either way.
bool load_recoloured_picture(kit::KGraphic& picture, const char* path, bool high_quality,
                             bool alpha, int16_t recolour_flags);
// The recolour pass on one decoded pixel (pure white is left alone).
void recolour_pixel(uint8_t& r, uint8_t& g, uint8_t& b, int16_t recolour_flags);
