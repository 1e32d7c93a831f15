// What the encounters do to the party as a whole: a bed for the night, a species test, a price,
// harm to everyone, the party's end, a hidden passage, and the split of the party for a solo
// task (one member sent ahead while the others wait hidden, then the rejoining).
//
// A present member is a party slot 0..7 that passes char_slot_ok; a present member on the level
// also stands, in a town, on the current level. A member sent ahead leaves the others hidden:
// their creature type t becomes -t - 2000 until they rejoin.
#pragma once

#include <cstdint>

// Offers the beds of the room; on the second button the party rests and is moved (teleport
// style 2) to square (x, y) of the current level. True when the offer was declined.
bool offer_beds_rest(int32_t x, int32_t y);
// Some present member is of the species (all eight slots are looked at).
bool species_in_party(int16_t species);
// Pays the price (logged as a loss) when the party has that many coins; false, and nothing
// changed or logged, when it has fewer.
bool pay_coins(int16_t amount);
// Each present member, in slot order, takes the damage once.
void damage_whole_party(int16_t amount, int16_t damage_type);
// Every present member's slot becomes empty (the unconscious keep theirs).
void remove_whole_party();
// A square with terrain becomes open ground, with its log line and sound; nothing when it is
// open already.
void open_concealed_passage(int32_t x, int32_t y);
// Lets the player choose a member to send to square (x, y) of the current level; the other
// present members on the level are hidden. True when one was sent.
bool send_char_ahead(int32_t x, int32_t y);
// The hidden members come back and the party moves to square (x, y) of the current level.
void rejoin_sent_chars(int32_t x, int32_t y);
