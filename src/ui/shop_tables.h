// The shops' fixed data: the stock templates of the shops, the price levels and the base costs of
// the trainings.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kShopCount = 140;
inline constexpr int kShopRowEntries = 25;

// Template codes: negative empty; 0..699 an unlimited item; 700..999 a training of statistic
// code - 700; 1000 and up a limited item, type code mod 1000, count code / 1000. A row whose entry
// 0 is negative has no template.
using shop_template_row = std::array<int16_t, kShopRowEntries>;

constexpr shop_template_row shop_row(std::initializer_list<int16_t> codes) {
  shop_template_row row{};
  for (int16_t& code : row) code = -1;
  int i = 0;
  for (int16_t code : codes) row[static_cast<size_t>(i++)] = code;
  return row;
}

inline constexpr std::array<shop_template_row, kShopCount> kShopTemplates = [] {
  std::array<shop_template_row, kShopCount> rows{};
  for (shop_template_row& row : rows) row = shop_row({});
  rows[0] = shop_row({419, 12259, 5220, 3227, 1289, 118});
  rows[1] = shop_row({704, 705, 706, 707});
  rows[13] = shop_row({740, 741, 742, 743, 744, 745, 746, 747, 748, 749, 750, 751});
  rows[17] = shop_row({765, 766, 767, 768, 769, 770, 771, 772, 773, 774, 775, 776});
  rows[35] = shop_row({8259});
  return rows;
}();

// Price factor in tenths and name of price levels 0..6.
inline constexpr int16_t kPriceFactors[7] = {10, 12, 14, 16, 18, 22, 25};
inline constexpr const char* kPriceLevelNames[7] = {
    "Extremely Cheap", "Very Reasonable", "Pretty Average", "Slightly Expensive",
    "Expensive",       "Exorbitant",      "Utterly Ridiculous"};

// Base cost of a training of statistic 0..89.
inline constexpr int16_t kTrainingCosts[90] = {
    1000, 1000, 1000, 1000, 800, 800, 600, 600, 700, 900,   // 0-9
    750,  750,  600,  600,  1200, 900, 1000, 900, 800, 700,  // 10-19
    1000, 500,  700,  600,  1000, 500, 500, 1000, 0,   0,    // 20-29
    0,    0,    0,    0,    0,    0,   0,   0,    0,   0,    // 30-39
    50,   80,   100,  100,  150,  170, 190, 200,  220, 250,  // 40-49
    270,  300,  320,  360,  400,  500, 550, 600,  650, 700,  // 50-59
    800,  800,  900,  900,  1000, 50,  70,  90,   100, 120,  // 60-69
    150,  160,  200,  210,  220,  240, 300, 350,  400, 450,  // 70-79
    480,  500,  600,  700,  800,  800, 900, 900,  1000, 1000, // 80-89
};
