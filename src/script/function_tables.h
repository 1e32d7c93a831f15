// Names of the built-in functions by number (token types 13, 10, 11, 12). A function's number is
// its index here; empty entries cannot be reached from a script.
#pragma once

#include <string_view>

// Token type 13. Numbers 10..19 work only in creature and map-object scripts, 20..27 only in
// creature scripts.
inline constexpr int kNumNoParamFunctions = 50;
// Position alone sets the number; the figures at the line ends are notes the compiler does not
// check. The two empty strings at 18 and 19 hold places: without them target_ok would slide from
// 20 to 18, out of the creature-only range 20..27 and into 10..19, and later names would move with
// it. Names stop at 40, so slots 41..49 are default string_views, which have size 0 and compare
// equal to "". A new name can go there without renumbering the others.
inline constexpr std::string_view kNoParamFunctions[kNumNoParamFunctions] = {
    "difficulty",               // 0
    "current_unlock_strength",  // 1
    "random_party_member",      // 2
    "is_town",                  // 3
    "is_combat",                // 4
    "get_crime_level",          // 5
    "coins_amount",             // 6
    "get_current_tick",         // 7
    "current_personality",      // 8
    "revive_party",             // 9
    "dist_to_party",            // 10
    "am_i_doing_action",        // 11
    "my_current_message",       // 12
    "my_id",                    // 13
    "my_loc_x",                 // 14
    "my_loc_y",                 // 15
    "num_party_uncharmed",      // 16
    "is_out",                   // 17
    "",                         // 18
    "",                         // 19
    "target_ok",                // 20
    "get_target",               // 21
    "my_group",                 // 22
    "my_dist_from_start",       // 23
    "friendly_target_ok",       // 24
    "who_shot_me",              // 25
    "my_ap",                    // 26
    "get_friend_target",        // 27
    "which_town",               // 28
    "average_level",            // 29
    "cutscene_can_proceed",     // 30
    "a_pc_is_dead",             // 31
    "on_which_layer",           // 32
    "get_summoned_char_id",     // 33
    "is_talking",               // 34
    "most_frail_pc",            // 35
    "in_boat",                  // 36
    "get_prestige",             // 37
    "kethri_present",           // 38
    "saurk_present",            // 39
    "party_take_food",          // 40
};

// Token type 10.
inline constexpr int kNumUnaryFunctions = 60;
// Names fill 0..51 of the 60 slots, leaving 52..59 empty. A 61st entry would not compile until the
// constant is raised. A lookup has to compare whole names, because some begin with another one:
// party_has_item is 12 and party_has_item_equip is 19, so a prefix match would stop at the wrong
// number. Likewise get_stat_total (29) and stat_total (30) are separate entries.
inline constexpr std::string_view kUnaryFunctions[kNumUnaryFunctions] = {
    "char_ok",                  // 0
    "what_group_in",            // 1
    "num_chars_in_group",       // 2
    "get_attitude",             // 3
    "object_type",              // 4
    "creature_type",            // 5
    "has_spec_item",            // 6
    "get_highest_stat",         // 7
    "get_courage",              // 8
    "get_strategy",             // 9
    "get_aggression",           // 10
    "pay_coins",                // 11
    "party_has_item",           // 12
    "take_all_of_item",         // 13
    "get_level",                // 14
    "return_summon_char",       // 15
    "can_see_char",             // 16
    "spawn_creature",           // 17
    "creature_on_obj",          // 18
    "party_has_item_equip",     // 19
    "get_memory_cell",          // 20
    "dist_to_char",             // 21
    "get_nearest_char",         // 22
    "get_nearest_good_char",    // 23
    "get_nearest_evil_char",    // 24
    "get_nearest_like_char",    // 25
    "get_nearest_hate_char",    // 26
    "get_nearest_party_char",   // 27
    "summon_creature",          // 28
    "get_stat_total",           // 29
    "stat_total",               // 30
    "get_quest_status",         // 31
    "get_attack_bonus",         // 32
    "char_loc_x",               // 33
    "char_loc_y",               // 34
    "char_present",             // 35
    "species_in_party",         // 36
    "dread_curse",              // 37
    "friends_nearby",           // 38
    "enemies_nearby",           // 39
    "get_pc_id",                // 40
    "get_health_bonus",         // 41
    "get_summon_level",         // 42
    "get_health",               // 43
    "get_max_health",           // 44
    "num_of_item",              // 45
    "get_obj_tool_difficulty",  // 46
    "pc_can_disarm_obj",        // 47
    "add_char_to_party",        // 48
    "char_in_party",            // 49
    "trap_lev_to_xp_lev",       // 50
    "random_group_member",      // 51
};

// Token type 11.
inline constexpr int kNumBinaryFunctions = 30;
// Numbers start again at 0 in each table, so a number means something only together with its token
// type: 0 is get_sdf here, but char_ok in the one-argument table and get_ran in the three-argument
// one. get_flag and gf have their own numbers, 1 and 2, so dropping either would shift the entries
// after it. Slots 16..29 are empty.
inline constexpr std::string_view kBinaryFunctions[kNumBinaryFunctions] = {
    "get_sdf",                  // 0
    "get_flag",                 // 1
    "gf",                       // 2
    "char_in_group",            // 3
    "tick_difference",          // 4
    "get_char_status",          // 5
    "dist_to_nav_point",        // 6
    "get_stat",                 // 7
    "return_to_start",          // 8
    "swap_item_to_item",        // 9
    "char_can_see_char",        // 10
    "party_dist_to_spot",       // 11
    "near_char_of_type",        // 12
    "set_boat_range_property",  // 13
    "day_reached",              // 14
    "run_bless_on_space",       // 15
};

// Token type 12. middle_num and last_num have no function behind them.
inline constexpr int kNumTrinaryFunctions = 30;
// The names middle_num and last_num keep 1 and 2 occupied, so get_terrain stays at 3. Unlike an
// empty slot, they can be matched by name, so a non-empty entry does not prove that a function
// exists. The constant is the table's capacity, not its count of names: they end at 18, and a loop
// up to 30 also visits the empty slots 19..29. An empty search word would compare equal to slot
// 19, so a search must rule it out first.
inline constexpr std::string_view kTrinaryFunctions[kNumTrinaryFunctions] = {
    "get_ran",                  // 0
    "middle_num",               // 1
    "last_num",                 // 2
    "get_terrain",              // 3
    "get_floor",                // 4
    "get_height",               // 5
    "item_on_floor_here",       // 6
    "take_item_on_floor_here",  // 7
    "party_within_dist",        // 8
    "dist_to_loc",              // 9
    "is_field",                 // 10
    "approach_char",            // 11
    "approach_object",          // 12
    "approach_nav_point",       // 13
    "move_to_loc",              // 14
    "maintain_dist_to_char",    // 15
    "flee_char",                // 16
    "get_foe_target",           // 17
    "get_friendly_target",      // 18
};
