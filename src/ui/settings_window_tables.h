// The settings window's fixed tables: the option rows and the commands of the key bindings.
#pragma once

#include <cstdint>

#include "shell/settings.h"  // settings_record

// How a click on an option row changes its field.
enum class option_kind : uint8_t {
  kNone,        // an empty row or a heading: nothing
  kHeading,     // drawn larger, does nothing
  kDifficulty,  // the running game's difficulty (in play only)
  kToggle,      // 0 becomes 1, anything else 0
  kThreeWay,    // the next of 0, 1, 2
  kKeyboard,    // switches to the keyboard page
};

struct option_row {
  const char* label;
  option_kind kind;
  int16_t settings_record::*field;  // the field a toggle or three-way row cycles
  const char* values[3];           // what the field's values 0..2 read as
};

inline constexpr option_row kOptionRows[] = {
    {"Gameplay Settings", option_kind::kHeading, nullptr, {}},
    {"Difficulty:", option_kind::kDifficulty, nullptr, {}},
    {"Walk Animation:", option_kind::kToggle, &settings_record::walk_animation,
     {"Animated (Slower)", "Snap Movement (Faster)"}},
    {"Scrolling Speed:", option_kind::kThreeWay, &settings_record::edge_scroll_speed,
     {"Normal", "Fast", "Slow"}},
    {"Warning Before Pause In Combat:", option_kind::kToggle, &settings_record::no_end_turn_warning,
     {"On", "Off"}},
    {"Arrow Keys:", option_kind::kToggle, &settings_record::arrow_keys_scroll,
     {"Move Party", "Scroll Terrain View"}},
    {"Auto Scroll Terrain View While Walk:", option_kind::kToggle,
     &settings_record::keep_party_in_view, {"Off", "On"}},
    {"Party Always Acts In Roster Order:", option_kind::kToggle,
     &settings_record::turn_order_option, {"On", "Off"}},
    {"", option_kind::kNone, nullptr, {}},
    {"Set Keyboard Shortcuts", option_kind::kKeyboard, nullptr, {}},
    {"", option_kind::kNone, nullptr, {}},
    {"Graphics and Game Window Size", option_kind::kHeading, nullptr, {}},
    {"Resolution and Window Size:", option_kind::kToggle, &settings_record::always_start_in_mode,
     {"Ask at Startup", "Use Current Setting"}},
    {"Graphics Extra Details:", option_kind::kToggle, &settings_record::graphics_level,
     {"Draw All", "Don't Draw"}},
    {"Game Area Size:", option_kind::kThreeWay, &settings_record::interface_size,
     {"Normal", "Small", "Large"}},
    {"Game Text Size:", option_kind::kToggle, &settings_record::large_text, {"Default", "Larger"}},
    {"", option_kind::kNone, nullptr, {}},
    {"Sound Settings", option_kind::kHeading, nullptr, {}},
    {"Sound Volume:", option_kind::kThreeWay, &settings_record::sound_volume,
     {"Off", "Quiet", "Normal"}},
    {"Background Sounds:", option_kind::kToggle, &settings_record::background_sounds_off,
     {"On", "Off"}},
};
inline constexpr int kNamedOptionRows = sizeof kOptionRows / sizeof kOptionRows[0];

inline constexpr const char* kDifficultyNames[4] = {"Casual", "Normal", "Hard", "Torment"};

// The command of each key binding slot 0..31 (slot 20 has none and is neither drawn nor
// clickable).
inline constexpr const char* kBindingNames[32] = {
    "Edit Party",         "Mage Spell",         "Priest Spell",       "Battle Discipline",
    "Ask/Attack",         "Open/Close Inventory", "Journal",          "Start Combat",
    "End Combat",         "Quick Spell/Item 1", "Quick Spell/Item 2", "Quick Spell/Item 3",
    "Quick Spell/Item 4", "Quick Spell/Item 5", "Quick Spell/Item 6", "Quick Spell/Item 7",
    "Quick Spell/Item 8", "Save/Quit Window",   "Instructions",       "World Map",
    "",                   "Switch Weapon",      "Select Spell",       "Quick Save",
    "Quick Load",         "Wait",               "Select Char 1",      "Select Char 2",
    "Select Char 3",      "Select Char 4",      "Use Object",         "Train Character",
};
