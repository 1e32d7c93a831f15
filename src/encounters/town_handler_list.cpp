// Which town handlers are in the game. Each handler town has its line; a line whose handler is
// not written yet says nullptr, and run_special reports the missing encounters. The lines stand
// in blocks, one block per set of towns written together, so that two sets landing at the same
// time change different lines.
#include "encounters/case_tables.h"
#include "encounters/town_handlers.h"

namespace {

struct handler_entry {
  int16_t town;
  town_handler handler;
};

constexpr handler_entry kHandlers[] = {
    // ---- towns 0-7 ----
    {0, town_specials_0},
    {4, town_specials_4},

    // ---- towns 8-11 and 24-27 ----
    {8, town_specials_8},
    {24, town_specials_24},
    {25, town_specials_25},
    {26, town_specials_26},
    {27, town_specials_27},

    // ---- towns 12-19 ----
    {12, town_specials_12},
    {16, town_specials_16},

    // ---- towns 21-23 ----
    {21, town_specials_21},
    {22, town_specials_22},
    {23, town_specials_23},

    // ---- towns 28-36 ----
    {28, town_specials_28},
    {29, town_specials_29},
    {30, town_specials_30},
    {31, town_specials_31},
    {32, town_specials_32},
    {33, town_specials_33},
    {34, town_specials_34},
    {35, town_specials_35},
    {36, town_specials_36},

    // ---- towns 37-43 ----
    {37, town_specials_37},
    {38, town_specials_38},
    {40, town_specials_40},
    {41, town_specials_41},
    {42, town_specials_42},
    {43, town_specials_43},

    // ---- towns 44-49 and 97 ----
    {44, town_specials_44},
    {45, town_specials_45},
    {46, town_specials_46},
    {47, town_specials_47},
    {48, town_specials_48},
    {49, town_specials_49},

    // ---- towns 50-59 ----
    {50, town_specials_50},
    {51, town_specials_51},
    {52, town_specials_52},
    {53, town_specials_53},
    {54, town_specials_54},
    {55, town_specials_55},
    {56, town_specials_56},
    {57, town_specials_57},
    {58, town_specials_58},
    {59, town_specials_59},

    // ---- towns 60-69 ----
    {60, town_specials_60},
    {61, town_specials_61},
    {62, town_specials_62},
    {63, town_specials_63},
    {64, town_specials_64},
    {65, town_specials_65},
    {69, town_specials_69},

    // ---- towns 70-73 ----
    {70, town_specials_70},
    {71, town_specials_71},
    {72, town_specials_72},
    {73, town_specials_73},

    // ---- towns 74-79 ----
    {74, town_specials_74},
    {75, town_specials_75},
    {76, town_specials_76},
    {77, town_specials_77},
    {78, town_specials_78},
    {79, town_specials_79},

    // ---- towns 80-90 ----
    {80, town_specials_80},
    {81, town_specials_81},
    {82, town_specials_82},
    {85, town_specials_85},
    {86, town_specials_86},
    {87, town_specials_87},
    {88, town_specials_88},
    {89, town_specials_89},
    {90, town_specials_90},

    // ---- towns 91, 93, 94, 96 and 99 ----
    {91, town_specials_91},
    {93, town_specials_93},
    {94, town_specials_94},
    {96, town_specials_96},
    {99, town_specials_99},

    // ---- towns 101-111 ----
    {101, town_specials_101},
    {102, town_specials_102},
    {103, town_specials_103},
    {104, town_specials_104},
    {105, town_specials_105},
    {106, town_specials_106},
    {109, town_specials_109},
    {110, town_specials_110},
    {111, town_specials_111},

    // ---- towns 92, 95, 120-127, 129-132 and 135 ----
    {92, town_specials_92},
    {120, town_specials_120},
    {122, town_specials_122},
    {123, town_specials_123},
    {124, town_specials_124},
    {125, town_specials_125},
    {126, town_specials_126},

    // ---- towns 98, 133 and 137-149 ----
    {98, town_specials_98},
    {133, town_specials_133},
    {138, town_specials_138},
    {146, town_specials_146},

    // ---- towns 128 and 150-177 ----
    {128, town_specials_128},
    {150, town_specials_150},
    {159, town_specials_159},
    {163, town_specials_163},
    {164, town_specials_164},
    {173, town_specials_173},
    {174, town_specials_174},
};

}  // namespace

town_handler find_town_handler(int16_t handler_town) {
  for (const handler_entry& entry : kHandlers)
    if (entry.town == handler_town) return entry.handler;
  return nullptr;
}
