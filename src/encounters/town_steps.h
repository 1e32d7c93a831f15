// Steps that the specials of many towns take in the same way (towns 37-59 and the towns that
// borrow them): a thick book that teaches a spell, the outdoor square
// where the party will come out, and what happens to each member in slots 0-3.
#pragma once

#include <cstdint>

// The party is asked to read the thick book; on yes it studies spell `spell` of `school` at
// `level`, when its Arcane Lore total reaches `requirement`.
void read_book_study(int16_t requirement, int16_t school, int16_t spell, int16_t level);
// The party's outdoor position becomes (x, y) and the outdoor window is loaded around it.
void outdoors_from(int32_t x, int32_t y);
// Every party slot 0-3 that passes char_slot_ok gains (or, negative, loses) that experience.
void members_xp(int16_t amount);
// The scout: the player may send one member ahead to square (x, y) (with the portal sound when
// one went); later the members left behind are called back to square (x, y).
void send_scout(int32_t x, int32_t y);
void call_scout_back(int32_t x, int32_t y);
