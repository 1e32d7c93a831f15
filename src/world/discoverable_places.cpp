// The places of the world the party can discover, by place number (the discovery rectangles of
// the outdoor sections name them). Outdoor squares; unused entries stay zero.
#include "world/party_record.h"

const discoverable_place g_town_locations[kDiscoverablePlaces] = {
    {420, 468, "Brackwater"},
    {398, 452, "Saltmarsh Market"},
    {381, 431, "Sunken Reach"},
    {356, 470, "Heron Ford"},
    {411, 401, "Greywillow Copse"},
    {345, 396, "Old Tollstone"},
};
