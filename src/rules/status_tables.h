// The fixed rules of the fifty statuses, one row per status: what resists it, which status it
// cancels, how it wears off, and what it looks like when it is given.
#pragma once

#include <cstdint>

#include "world/char_record.h"  // kCharStatuses

// How a status wears off at the start of a turn.
inline constexpr int16_t kDecayEachTurn = 0;
inline constexpr int16_t kDecayNever = 1;
inline constexpr int16_t kDecaySlow = 2;  // in towns and combat only every 50th step

// The damage type whose resistance resists a status (-1 none; 7, Mental, all or nothing), the
// status it cancels (-1 none), and its decay kind.
struct status_rule {
  int16_t resist_kind;
  int16_t opposite;
  int16_t decay;
};

inline constexpr status_rule kStatusRules[kCharStatuses] = {
    {-1, 1, kDecayEachTurn},   // 0
    {3, 0, kDecayEachTurn},    // 1 confused
    {-1, 3, kDecayEachTurn},   // 2 hasted
    {3, 2, kDecayEachTurn},    // 3 slowed
    {-1, 5, kDecayEachTurn},   // 4
    {3, 4, kDecayEachTurn},    // 5 weakened
    {4, -1, kDecayEachTurn},   // 6 poisoned
    {5, -1, kDecayEachTurn},   // 7 acid
    {1, -1, kDecayEachTurn},   // 8 energy
    {-1, -1, kDecayNever},     // 9 party ward
    {-1, -1, kDecayNever},     // 10 party cloak
    {-1, -1, kDecaySlow},      // 11
    {-1, -1, kDecaySlow},      // 12
    {-1, -1, kDecayNever},     // 13 party ward
    {-1, -1, kDecayNever},     // 14 party ward
    {-1, -1, kDecayNever},     // 15 party cloak
    {-1, -1, kDecayNever},     // 16 party cloak
    {-1, -1, kDecayEachTurn},  // 17 mirthwort
    {-1, -1, kDecayEachTurn},  // 18
    {-1, -1, kDecayEachTurn},  // 19 flying
    {-1, -1, kDecayEachTurn},  // 20 spines
    {-1, -1, kDecayEachTurn},  // 21 regenerating
    {-1, -1, kDecayEachTurn},  // 22
    {-1, -1, kDecayEachTurn},  // 23 works in dark places
    {-1, -1, kDecayEachTurn},  // 24
    {-1, -1, kDecayEachTurn},  // 25 enlightened
    {-1, -1, kDecayEachTurn},  // 26 death curse
    {-1, -1, kDecayEachTurn},  // 27 fatigue
    {-1, -1, kDecayEachTurn},  // 28
    {-1, -1, kDecayNever},     // 29 party cloak
    {3, -1, kDecayEachTurn},   // 30 ensnared
    {3, -1, kDecayEachTurn},   // 31 immobile
    {-1, -1, kDecayEachTurn},  // 32
    {-1, -1, kDecayEachTurn},  // 33
    {-1, -1, kDecayEachTurn},  // 34
    {7, -1, kDecayEachTurn},   // 35 charmed
    {7, -1, kDecayEachTurn},   // 36 terrified
    {7, -1, kDecayEachTurn},   // 37 dazed
    {7, -1, kDecayEachTurn},   // 38 stunned
    {3, -1, kDecayEachTurn},   // 39
    {-1, 41, kDecayEachTurn},  // 40 burning
    {-1, 40, kDecayEachTurn},  // 41 freezing
    {-1, -1, kDecayEachTurn},  // 42 shocked
    {-1, -1, kDecayNever},     // 43 lasting wound
    {-1, -1, kDecayEachTurn},  // 44
    {-1, -1, kDecayEachTurn},  // 45
    {-1, -1, kDecayEachTurn},  // 46
    {-1, -1, kDecayEachTurn},  // 47
    {-1, -1, kDecayEachTurn},  // 48
    {-1, -1, kDecayEachTurn},  // 49
};

// What is attached to a character when it gets a status: a group of particles, one single
// particle, three single particles rising one after another, or a burst of five effects.
enum class status_look : int16_t { none, group, single, triple, burst };

// kind is the particle kind (or the effect's sfx type); pattern, replace, flags and count are
// the arguments of a particle group.
struct status_visual {
  status_look look;
  int16_t kind;
  int16_t pattern;
  int16_t replace;
  int16_t flags;
  int16_t count;
};

inline constexpr status_visual kStatusVisuals[kCharStatuses] = {
    {status_look::group, 1006, 4, 0, 17, 10},  // 0
    {status_look::group, 1016, 6, 0, 9, 10},   // 1
    {status_look::group, 1000, 1, 0, 17, 10},  // 2
    {status_look::group, 1010, 2, 0, 9, 10},   // 3
    {status_look::group, 1008, 4, 0, 17, 10},  // 4
    {status_look::group, 1018, 6, 0, 9, 10},   // 5
    {status_look::group, 1009, 2, 0, 17, 10},  // 6
    {status_look::group, 1011, 2, 0, 17, 10},  // 7
    {status_look::group, 1034, 6, 0, 1, 10},   // 8
    {status_look::none, 0, 0, 0, 0, 0},        // 9
    {status_look::none, 0, 0, 0, 0, 0},        // 10
    {status_look::single, 2000, 0, 0, 0, 1},   // 11
    {status_look::triple, 2001, 0, 0, 0, 3},   // 12
    {status_look::none, 0, 0, 0, 0, 0},        // 13
    {status_look::none, 0, 0, 0, 0, 0},        // 14
    {status_look::none, 0, 0, 0, 0, 0},        // 15
    {status_look::none, 0, 0, 0, 0, 0},        // 16
    {status_look::none, 0, 0, 0, 0, 0},        // 17
    {status_look::group, 1005, 0, 0, 17, 10},  // 18
    {status_look::none, 0, 0, 0, 0, 0},        // 19
    {status_look::single, 3002, 0, 0, 0, 1},   // 20
    {status_look::group, 1002, 0, 0, 17, 10},  // 21
    {status_look::none, 0, 0, 0, 0, 0},        // 22
    {status_look::none, 0, 0, 0, 0, 0},        // 23
    {status_look::group, 1030, 0, 0, 17, 10},  // 24
    {status_look::burst, 19, 0, 0, 0, 5},      // 25
    {status_look::group, 1033, 0, 0, 17, 10},  // 26
    {status_look::none, 0, 0, 0, 0, 0},        // 27
    {status_look::single, 2005, 0, 0, 0, 1},   // 28
    {status_look::none, 0, 0, 0, 0, 0},        // 29
    {status_look::group, 1038, 2, 1, 16, 1},   // 30
    {status_look::single, 2006, 0, 0, 0, 1},   // 31
    {status_look::none, 0, 0, 0, 0, 0},        // 32
    {status_look::none, 0, 0, 0, 0, 0},        // 33
    {status_look::none, 0, 0, 0, 0, 0},        // 34
    {status_look::group, 1034, 0, 0, 17, 10},  // 35
    {status_look::group, 1036, 1, 0, 16, 10},  // 36
    {status_look::group, 1037, 0, 0, 17, 10},  // 37
    {status_look::group, 1032, 6, 1, 17, 1},   // 38
    {status_look::group, 1031, 4, 1, 8, 8},    // 39
    {status_look::group, 1054, 6, 1, 3, 1},    // 40
    {status_look::group, 1055, 6, 1, 3, 1},    // 41
    {status_look::group, 1056, 6, 1, 3, 1},    // 42
    {status_look::none, 0, 0, 0, 0, 0},        // 43
    {status_look::none, 0, 0, 0, 0, 0},        // 44
    {status_look::none, 0, 0, 0, 0, 0},        // 45
    {status_look::none, 0, 0, 0, 0, 0},        // 46
    {status_look::none, 0, 0, 0, 0, 0},        // 47
    {status_look::none, 0, 0, 0, 0, 0},        // 48
    {status_look::none, 0, 0, 0, 0, 0},        // 49
};

// The statuses a cure lowers, in the order it lowers them: hostile effects (mode 0) and mental
// effects (mode 1).
inline constexpr int16_t kHostileCureOrder[8] = {6, 5, 1, 7, 8, 30, 31, 3};
inline constexpr int16_t kMentalCureOrder[5] = {37, 36, 35, 38, 39};

// A powerful foe turns mind control into illness: the status asked for and the one it gets.
struct status_swap {
  int16_t from;
  int16_t to;
};
inline constexpr status_swap kBossIllness[5] = {{3, 1}, {35, 8}, {36, 7}, {37, 6}, {38, 5}};

// A status that hurts or heals each turn: the damage type (-1: heals), the share of maximum
// health and the base of status_damage_amount, and the field kind that feeds it (-1 none).
struct status_harm {
  int16_t status;
  int16_t type;
  int16_t pct;
  int16_t base;
  int16_t field;
};
// At the start of a turn, in status order.
inline constexpr status_harm kTurnStartHarm[7] = {
    {6, 4, 10, 15, -1},  // poison
    {7, 5, 20, 30, -1},  // acid
    {8, 1, 35, 60, -1},  // energy
    {21, -1, 0, 0, -1},  // regeneration
    {40, 2, 15, 15, 1},  // burning
    {41, 6, 25, 40, 3},  // freezing
    {42, 1, 15, 10, 2},  // shocked
};
// On each outdoor turn.
inline constexpr status_harm kOutdoorHarm[4] = {
    {6, 4, 10, 8, -1},
    {7, 5, 20, 30, -1},
    {8, 1, 28, 60, -1},
    {21, -1, 0, 0, -1},
};

// The walkers that leave fields: special ability and field kind.
struct field_trail {
  int16_t special;
  int16_t field;
};
inline constexpr field_trail kFieldTrails[5] = {{35, 1}, {36, 3}, {37, 2}, {38, 4}, {39, 5}};

// The statuses whose hovering particles keep showing while they last, and their kinds.
struct status_hover {
  int16_t status;
  int16_t kind;
};
inline constexpr status_hover kHoverParticles[3] = {{36, 1059}, {35, 1057}, {38, 1023}};
