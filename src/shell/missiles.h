// Missiles in flight.
#pragma once

// Frees every used missile slot.
void clear_missiles();
