// Operations and state of the rules that other subsystems call and that are not written yet.
// Each moves to its own header when its file lands (defined for now in rules/pending.cpp).
#pragma once

#include <cstdint>

// Statuses: the per-frame status visuals of a character.
void show_status_particles(int16_t ch);

// Party position triggers: a text queued for the next game tick (library -1 = none; second
// string -1 = a one-part text).
struct pending_text_record {
  int16_t library;
  int16_t string;
  int16_t second;
};
extern pending_text_record g_pending_text;

// Ability descriptions: the lines describing the item's ability (as_attack: the basic attack
// as character ch makes it), separated by '\n', into text (size bytes, always terminated).
void describe_item_ability(int16_t ability, int16_t ch, uint8_t as_attack, char* text,
                           int16_t size);
