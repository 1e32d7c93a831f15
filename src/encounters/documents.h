// Books, maps, plaques and documents the party reads. Each shows one special-encounter window
// (a picture and text lines, with the OK label) and waits until the player closes it; a few
// also set a flag, reveal a place or touch a quest first. The two long documents are two pages:
// two windows, one after the other.
#pragma once

#include <cstdint>

// Book 0..29: its two texts from the plot library; marks the book read (stuff-done row 304).
// A book number outside 0..29 logs the range error and marks nothing, but is still shown.
void read_book(int16_t book);
// Document 0..4; any other number shows an empty window with the OK label.
void read_document(int16_t document);
void read_north_map();
void read_camps_map();
// Reveals its place every time; the first reading also completes its quest and gives XP.
void read_crude_map();
void read_roach_map();
// Plaque n shows picture 517 + n.
void read_metal_plaque(int16_t plaque);
