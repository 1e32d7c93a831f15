// The meetings with wandering groups that share one shape, as tables read by one loop: the
// challenge answered yes or no, the warning before an attack, the greeting shown once, and the
// group that stands aside for a party it respects (and attacks one it does not).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// yes/no P (k): yes: text L:N when a library is named, then fight; no: no fight.
struct challenge_row {
  int16_t first;
  int16_t last;
  int16_t ask;
  int16_t count;
  int16_t library = 0;
  int16_t string = 0;
};

// Message P (k); fight.
struct warning_row {
  int16_t first;
  int16_t last;
  int16_t message;
  int16_t count;
};

// If SDF row,column (or SDF quiet_row,quiet_column when one is named): no fight. Else message
// P (k), SDF row,column := 1; no fight.
struct greeting_row {
  int16_t first;
  int16_t last;
  int16_t row;
  int16_t column;
  int16_t message;
  int16_t count;
  int16_t quiet_row = -1;
  int16_t quiet_column = 0;
};

// What makes a group that could stand aside attack instead.
enum class attack_when : int8_t {
  flag_clear,        // SDF a,b is 0
  reputation_below,  // the reputation is below a
  mean_level_below,  // the mean level is below a
  nature_lore_below,  // the party's Nature Lore is below a
};

// When the test holds: fight. Otherwise yes/no P (k): yes: fight; no: no fight.
struct wary_row {
  int16_t first;
  int16_t last;
  attack_when test;
  int16_t a;
  int16_t ask;
  int16_t count;
};

// When the test holds the group attacks: yes/no ask (ask_count) decides when the row has one,
// otherwise fight. Else: message P (k); SDF row,column + (e - first) := 1 when a row is named;
// remove the group; XP a (level b) when a is above 0; no fight.
//
// The rows list these steps in varying order; each touches its own thing (a window, a flag, the
// group record, the experience with its log line), so the loop runs them in this one order.
struct stand_aside_row {
  int16_t first;
  int16_t last;
  attack_when test;
  int16_t a;
  int16_t b;
  int16_t message;
  int16_t count;
  int16_t row = -1;
  int16_t column = 0;
  int16_t xp = 0;
  int16_t level = 0;
  int16_t ask = 0;
  int16_t ask_count = 0;
};

// The row whose range first..last holds encounter e; nullptr when none does.
template <class Row>
const Row* row_for(int16_t e, std::span<const Row> rows) {
  for (const Row& row : rows)
    if (e >= row.first && e <= row.last) return &row;
  return nullptr;
}

// The outcome (fight or no fight) of the row of encounter e, when the table has one.
std::optional<bool> meet_by_row(int16_t e, std::span<const challenge_row> rows);
std::optional<bool> meet_by_row(int16_t e, std::span<const warning_row> rows);
std::optional<bool> meet_by_row(int16_t e, std::span<const greeting_row> rows);
std::optional<bool> meet_by_row(int16_t e, std::span<const stand_aside_row> rows);
std::optional<bool> meet_by_row(int16_t e, std::span<const wary_row> rows);

// The outcome of the row of encounter e in the first of the tables that has one.
template <class... Tables>
std::optional<bool> meet_by_rows(int16_t e, const Tables&... tables) {
  std::optional<bool> outcome;
  ((outcome = meet_by_row(e, std::span(tables))).has_value() || ...);
  return outcome;
}

// The description of the travelling caravans' shop.
inline constexpr const char* kCaravanDescription =
    "The merchants of this small caravan are very eager to deal with you, despite your alien "
    "appearance. Apparently, word of your deeds has been getting around.";
