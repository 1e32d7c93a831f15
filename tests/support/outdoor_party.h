// A party of four outdoors, for tests that walk it in and out of towns read from a scenario file
// they write: definitions that block nothing, clean section, character, object and floor-item
// tables, a reset party record and an empty message log. A test fills builder_ with the
// sections and towns it is about, then start_outdoors writes the file and places the party.
#pragma once

#include <cstdint>

#include "support/scenario_builder.h"
#include "support/test_world.h"

namespace qtest {

class OutdoorParty : public TestWorld {
 protected:
  void SetUp() override;
  // Writes builder_'s scenario file and puts the party outdoors on (x, y) with the window
  // around it.
  void start_outdoors(int32_t x, int32_t y);

  ScenarioBuilder builder_;
};

}  // namespace qtest
