// Text libraries: the numbered string tables the scripts, screens and encounters show.
#pragma once

#include <cstdint>

// String 0..619 of library 0..99 into out (at least 512 bytes); empty on failure.
void get_text_string(int16_t library, int16_t string, char* out);
// Deletes the strings of all 100 libraries.
void free_text_libraries();
