// Builds small scenario data files and loaded zones for tests: sections and towns start as
// newly made records, a test changes the few squares and fields it is about, and write() puts
// "Q3ScenData.dat" into a data folder (only as long as the records asked for need it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "world/scenario_records.h"

namespace qtest {

class ScenarioBuilder {
 public:
  // Section (x, y): a default record with its own x and y.
  outdoor_section_record& section(int x, int y);
  // Town t: a default record with its number.
  town_record& town(int t);
  // Writes the header, all 90 sections and the towns up to the highest asked for; with
  // cut_at >= 0 the file is cut to that many bytes.
  void write(const std::filesystem::path& data_dir, int64_t cut_at = -1) const;

 private:
  std::map<int, std::unique_ptr<outdoor_section_record>> sections_;
  std::map<int, std::unique_ptr<town_record>> towns_;
};

// A loaded town in memory: g_town reset, game mode 11, the party on level 0, the obstacle
// indexes and walk maps cleared, and the floor, terrain and object definitions used by the
// tests reset to "nothing blocks, nothing is a ramp".
void use_blank_town();
// A loaded outdoor window in memory: mode 10, origin (ox, oy), every slot an empty section
// of its own x and y (flat, height 5).
void use_blank_outdoors(int ox, int oy);

}  // namespace qtest
