// The spirit prism: up to eight creature types a party member has copied with Capture Soul and
// can later summon as a pet (Simulacrum). It lives in the party record and is saved with it.
#pragma once

#include <cstdint>

struct party_record;

// The user tries to copy the target's creature type into the prism: resisted by powerful foes
// and by targets too far above the user or the user's knowledge of the spell, then a chance
// roll; the outcome is logged and floats over the target.
void capture_soul(party_record& party, int16_t user, int16_t target);
// Asks the player which stored creature to draw forth; its creature type.
int16_t choose_prism_creature(const party_record& party);
