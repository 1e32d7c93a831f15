// Status effects: every character carries statuses 0..49, each a signed strength that is active
// above 0. They are given (resisted by percentages, cancelling their opposites), read (the
// party's cloak and ward stand in for seven of them on the party's side), cured, counted down
// at the start of each turn or on each outdoor turn, act at the start of a turn (poison, fire,
// regeneration, the death curse, slowness, daze and stun), and show as attached particles.
#pragma once

#include <cstdint>

// The modes of cure_char.
inline constexpr int16_t kCureHostile = 0;
inline constexpr int16_t kCureMental = 1;

// Gives status 0..49 ("Error: Status type out of range." otherwise) to a present character
// with health: a negative amount weakens it (not below 0); a positive one is resisted (boss
// rank, damage resistance or mental all-or-nothing), first uses up the opposite status and then
// raises the strength to at least what is left. The party-wide statuses 9, 10, 13, 14, 15, 16
// and 29 set the party's cloak or ward instead, whoever receives them. show 1 prints the
// messages and visuals (never for creatures far from the party); force 1 skips the boss and
// resistance rolls.
void give_char_status(int16_t ch, int16_t status, int16_t amount, int16_t show, int16_t force);
// The strength of status 0..49 of a present character (for party slots 0..7 the party-wide
// ones read the party's cloak or ward of that kind); 0 for anyone else or a bad status.
int16_t get_char_status(int16_t ch, int16_t status);
// Lowers the active hostile (kCureHostile: poison first) or mental (kCureMental) statuses of a
// present character by 8 each, one status per point of strength; show adds the sparkles, the
// "Cured" text and the log line.
void cure_char(int16_t ch, int16_t strength, int16_t show, int16_t mode);
// Whether the party holds the status as its cloak or ward (9, 10, 13, 14, 15, 16, 29) rather
// than each member.
bool status_is_party_wide(int16_t status);
// How status 0..49 wears off: 0 each turn, 1 never by itself, 2 slowly (0 for a bad status).
int16_t status_decay_kind(int16_t status);

// At the start of a character's turn (each combat turn, every 4th town tick): the end of a
// summoning, threats, slowness, daze and stun, fields and beams underfoot, the harm and healing
// of statuses, the death curse, the countdown of every status and the regeneration of
// creatures.
void start_char_turn_effects(int16_t ch);
// Each outdoor turn, for a party slot: some health back, poison, acid, energy and regeneration,
// and the countdown of the statuses that count down.
void tick_statuses(int16_t ch);
// In combat the character gives up the rest of its turn: no action points left, idle, and the
// ability engine cleared.
void lose_turn(int16_t ch);
// A creature with a trail ability leaves fields around its square while it has a present foe.
void leave_field_trail(int16_t ch);
// Per animation frame: the occasional particle of terror, charm and stun.
void show_status_particles(int16_t ch);
// The per-turn damage of a status: pct percent of the maximum health rolled point by point,
// kept within base + a small roll .. twice that.
int16_t status_damage_amount(int16_t ch, int16_t pct, int16_t base);
