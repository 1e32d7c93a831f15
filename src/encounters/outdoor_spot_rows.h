// The outdoor spots that share one shape, as constexpr rows keyed by section and code: concealed
// passages, ambushes announced by a once text, plain finds and the bridges a boat passes under.
// A group of sections lists its rows in spot_tables and asks run_spot_row first; the spots of
// their own shape follow in its switch.
#pragma once

#include <cstdint>
#include <span>

#include "encounters/encounter_terms.h"

// passage (x, y).
struct passage_spot {
  int16_t section;
  int16_t code;
  int16_t x;
  int16_t y;
};
// Once text library:text (and second when above 0) with the spot's flag, then group k when k is
// 0 or more.
struct ambush_spot {
  int16_t section;
  int16_t code;
  int16_t library;
  int16_t text;
  int16_t second;
  int16_t group;
};
// find P (k): what, with the spot's flag.
struct find_spot {
  int16_t section;
  int16_t code;
  int16_t first;
  int16_t count;
  terms::find_of what;
};
// In a boat: "You carefully pilot your boat under the bridge." and move to (x, y).
struct bridge_spot {
  int16_t section;
  int16_t code;
  int16_t x;
  int16_t y;
};

// dialog P (k) [a, b].
struct spot_dialog {
  int16_t first;
  int16_t count;
  int16_t button1;
  int16_t button2;
};
// Shows the dialog; the answer.
int16_t ask(const spot_dialog& asked);

// The dialog; on 2: once text library:text with the spot's flag, then group k.
struct challenge_spot {
  int16_t section;
  int16_t code;
  spot_dialog asked;
  int16_t library;
  int16_t text;
  int16_t group;
};
// visit_stone_circle; when the party knelt, the spot's flag := value.
struct stone_circle_spot {
  int16_t section;
  int16_t code;
  uint8_t value;
};

struct spot_tables {
  std::span<const passage_spot> passages;
  std::span<const ambush_spot> ambushes;
  std::span<const find_spot> finds;
  std::span<const challenge_spot> challenges = {};
  std::span<const stone_circle_spot> stone_circles = {};
  std::span<const bridge_spot> bridges = {};
};

// Runs the row of section and code, if one of the tables has it; true when one had.
bool run_spot_row(const spot_tables& tables, int16_t section, int16_t code);
