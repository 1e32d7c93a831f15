// Status effects: their per-turn wear, their effects at the start of a turn and their visuals.
#pragma once

#include <cstdint>

// The per-turn wear of the character's statuses.
void tick_statuses(int16_t ch);
// The status effects at the start of a character's turn.
void start_char_turn_effects(int16_t ch);
// The per-frame status visuals of a character.
void show_status_particles(int16_t ch);
// The character gives up the rest of its combat turn.
void lose_turn(int16_t ch);

// Gives status 0..49 of a strength (a negative amount weakens it); show prints the messages,
// force skips the boss and resistance rolls.
void give_char_status(int16_t ch, int16_t status, int16_t amount, int16_t show, int16_t force);
// The strength of status 0..49 of a present character (the party's cloak and ward for the
// party-wide ones); 0 otherwise.
int16_t get_char_status(int16_t ch, int16_t status);
// How status 0..49 wears off: 0 each turn, 1 never by itself, 2 slowly.
int16_t status_decay_kind(int16_t status);
// Reduces the character's afflictions of kind 0 (physical) or 1 (mental) by strength.
void cure_char(int16_t ch, int16_t strength, int16_t messages, int16_t kind);
