// Effect animations and floating text: the effect records.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // world_rect

// Frees every used effect record (animations and floating text).
void clear_effects();
// Frees the effect records attached to who-number who.
void clear_effects_attached_to(int16_t who);
// Advances effect record e at clock time now when its next frame is due (never outdoors).
void step_sfx(int16_t e, uint32_t now);
// A floating text over a present character in colour kind 0..; texts of 40 characters or more
// are refused with "Floating text too long.".
void add_floating_text(int16_t slot, const char* text, int16_t colour);
// The same with the text built from text1, the number (left out when -1) and text2.
void add_floating_text_fmt(int16_t slot, const char* text1, int16_t number, const char* text2,
                           int16_t colour);
// A burst of count effect animations of the sfx type on a character or map object (who-number),
// in the variant; nodelay starts them all at once.
void run_sfx_on_who(int16_t who, int16_t sfx, int16_t count, int16_t variant, int16_t nodelay);
// count animations of the sfx type on town square (x, y), a tick apart.
void run_sparkles_on_space(int32_t x, int32_t y, int16_t sfx, int16_t count, int16_t variant);
// An animation with an area action is running (combat waits for it to end).
bool effect_sfx_active();
// Frees the speech bubbles over who-number who.
void remove_text_bubble(int16_t who);
// The first free of the 500 effect records, -1 when all are in use.
int16_t first_free_effect();
// Fills effect record e when it is free: kind 0..255 an animation, 1000 a speech bubble,
// 1001..1005 a floating text in colour 0..4, 1006 a bar caption; owner a who-number or -1.
void create_sfx(int16_t e, int16_t kind, int16_t owner, int32_t x, int32_t y, int16_t start_frame,
                const char* text, int16_t lift, int16_t variant);
// Draws the effect records attached to who-number who that lie behind its box (in_front 0) or in
// front of it (1); the number drawn.
int16_t draw_attached_sfx(int16_t who, const world_rect& box, int16_t in_front);
// Draws effect record e: an animation cell, or a text as a caption.
void draw_sfx(int16_t e);
// The effect records attached to who-number who stay where they are but lose their owner.
void detach_effects_from(int16_t who);
