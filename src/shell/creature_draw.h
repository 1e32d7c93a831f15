// Creature drawing: party members and creatures from their sprite templates (pose and facing
// choose the cell; light, level tint and statuses colour it), with their attached effects and
// particles behind and in front, the highlight redraw, the combat health bar and the labels of
// the hovered creature.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

struct char_record;

inline constexpr int16_t kCharDrawFull = 0;
inline constexpr int16_t kCharDrawHighlight = 1;  // additive copy; in combat the health bar too
inline constexpr int16_t kCharDrawHealthBar = 3;

// Draws character ch: kind 0 the full drawing, 1 the highlight redraw (in combat with the
// health bar), 3 the health bar alone. The highlight's tint is set by the caller.
void draw_char(int16_t ch, int16_t kind);
// The name and status labels under the hovered creature.
void draw_char_labels(int16_t ch);
// Character ch standing (its idle cell) in a framed box at the conversation window's figure
// place, relative to origin (the window's top-left corner).
void draw_char_figure(int16_t ch, screen_rect origin);

// Where and from which cell a character is drawn now. False when it is not drawn at all.
struct char_sprite {
  int16_t sheet_slot;  // sprite-cache slot
  screen_rect source;
  screen_rect dest;
  int16_t transform;  // kTransformMirrorX for mirrored facings
  int16_t look;       // the look flags of draw_graphic_fx
  int16_t pose;       // the pose sheet of the template before the facing's sheet step
  int16_t row;
  int16_t column;
};
bool char_sprite_now(char_record& ch, char_sprite& out);

// The sprite row and column of a pose for a facing, as the drawing picks them: row from the
// facing (and the two-row sheets of poses 1, 3 and 7), column from the animation; sheet is the
// pose's sheet (the next one for facings 4..7 of two-row poses). Mirror is set for the facings
// an invertible template draws mirrored.
struct sprite_cell {
  int16_t sheet;
  int16_t row;
  int16_t column;
  uint8_t mirror;
};
sprite_cell char_sprite_cell(const char_record& ch, int16_t template_num, int16_t pose,
                             bool walking);
