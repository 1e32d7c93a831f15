// Missiles in flight.
#pragma once

#include <cstdint>

// Frees every used missile slot.
void clear_missiles();

// One flight step of missile record 0..199 (free records are left alone).
void fly_missile(int16_t record);
