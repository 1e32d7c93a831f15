// Character actions, sight and turn start.
#pragma once

struct char_record;

// One animation step of the character and what follows from it (each 32 ms tick in towns).
void update_char_action(char_record& ch);
