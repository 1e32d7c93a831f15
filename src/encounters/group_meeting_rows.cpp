/*
 * Finds an encounter's row in a table and plays the meeting out, with fight or no_fight as the
 * outcome. Each meet_by_row overload returns std::nullopt when no row holds the number, which
 * sends meet_by_rows on to the next table. A no_fight is a real answer and ends that search, so
 * the two must not be confused.
 */
#include "encounters/group_meeting_rows.h"

#include "encounters/encounter_terms.h"

using namespace terms;

namespace {

bool attacks(attack_when test, int16_t a, int16_t b) {
  switch (test) {
    case attack_when::flag_clear:
      return sdf(a, b) == 0;
    case attack_when::reputation_below:
      return party_reputation() < a;
    case attack_when::mean_level_below:
      return mean_level() < a;
    case attack_when::nature_lore_below:
      return nature_lore() < a;
  }
  // Reached only by a value outside attack_when, which counts as an attack.
  return true;
}

}  // namespace

std::optional<bool> meet_by_row(int16_t e, std::span<const challenge_row> rows) {
  const challenge_row* row = row_for(e, rows);
  if (row == nullptr) return std::nullopt;
  if (!yes_no(row->ask, row->count)) return no_fight;
  if (row->library > 0) text(row->library, row->string);
  return fight;
}

std::optional<bool> meet_by_row(int16_t e, std::span<const warning_row> rows) {
  const warning_row* row = row_for(e, rows);
  if (row == nullptr) return std::nullopt;
  message(row->message, row->count);
  return fight;
}

std::optional<bool> meet_by_row(int16_t e, std::span<const greeting_row> rows) {
  const greeting_row* row = row_for(e, rows);
  if (row == nullptr) return std::nullopt;
  if (sdf(row->row, row->column)) return no_fight;
  if (row->quiet_row >= 0 && sdf(row->quiet_row, row->quiet_column)) return no_fight;
  message(row->message, row->count);
  set_sdf(row->row, row->column, 1);
  return no_fight;
}

std::optional<bool> meet_by_row(int16_t e, std::span<const stand_aside_row> rows) {
  const stand_aside_row* row = row_for(e, rows);
  if (row == nullptr) return std::nullopt;
  if (attacks(row->test, row->a, row->b))
    return row->ask > 0 ? yes_no(row->ask, row->ask_count) : fight;
  message(row->message, row->count);
  // Each encounter of a range gets its own column: 12, in the row 10 to 13 with column 20, sets
  // 201,22.
  if (row->row >= 0) set_sdf(row->row, static_cast<int16_t>(row->column + (e - row->first)), 1);
  remove_group();
  if (row->xp > 0) xp(row->xp, row->level);
  return no_fight;
}

std::optional<bool> meet_by_row(int16_t e, std::span<const wary_row> rows) {
  const wary_row* row = row_for(e, rows);
  if (row == nullptr) return std::nullopt;
  // wary_row has no second operand, so a flag_clear row would test column 0.
  if (attacks(row->test, row->a, 0)) return fight;
  return yes_no(row->ask, row->count);
}
