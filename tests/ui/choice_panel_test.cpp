// The choice panel's discipline page and the training rules read one count of disciplines: a
// file that includes both tables compiles, and the panel's per-discipline tables cover exactly
// the disciplines the training screen can teach.
#include "ui/choice_panel.h"

#include <gtest/gtest.h>

#include <iterator>

#include "world/spell_tables.h"

TEST(ChoicePanelTables, DisciplinesAreCountedOnce) {
  static_assert(std::size(g_discipline_req) == kDisciplines);
  for (int d = 0; d < kDisciplines; ++d) {
    EXPECT_GE(g_discipline_abilities[d], 0) << d;
    EXPECT_GE(g_discipline_weapons[d], 0) << d;
    EXPECT_LE(g_discipline_weapons[d], 2) << d;
  }
}
