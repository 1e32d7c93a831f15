// The one text comparison of the game.
#pragma once

// True when the two zero-terminated texts are equal byte for byte (case counts); a missing
// text and an empty one both count as empty, and two empty texts are equal.
bool same_string(const char* a, const char* b);
