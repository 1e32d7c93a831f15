// Books, maps and documents the party reads.
#pragma once

#include <cstdint>

void read_book(int16_t book);          // 0..29
void read_document(int16_t document);  // 0..4
void read_north_map();
void read_camps_map();
void read_crude_map();
