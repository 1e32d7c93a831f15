// The script procedures by number (token type 30) with their signatures: the kind expected at
// each of the five argument positions. A signature is a run of kinds followed by kArgNone. Empty
// names (148 and 178..199) can never be called from a script.
#pragma once

#include <cstdint>
#include <string_view>

// Maps a script procedure's number to its name and to the kinds of arguments it takes, as constant
// data built at compile time. A number is used as an index into kProcedures; the row found there
// gives the name and five argument slots, and the slots hold values of the enum below. A reader
// takes slots from the left until it meets kArgNone or has used all five. The table holds no
// handlers: files such as map_procedures.cpp pair names with functions, and the meaning of an
// argument lies in the function that reads it. Nothing here changes at run time, so reads need no
// order or locking.
enum proc_arg_kind : int8_t {
  // Ends a signature, so the position of the first one equals the number of arguments:
  // print_str_color is text, number, kArgNone, which gives two. The value is -1 because 0 already
  // means a number. An argument slot left out of an initializer is filled with 0 and so reads as
  // kArgValue, not as absent; that is why the rows write out their unused slots in full. A
  // shortened row would quietly ask for extra numbers.
  kArgNone = -1,  // no argument at this position
  // The kind says nothing about what the number means or its range. Coordinates, levels, icons and
  // object numbers all share it, so swapping two of them in a script still fits the signature. The
  // map procedures read these as call.a[n], where n is the slot position here: make_field has
  // three number slots, and its handler reads a[0], a[1] and a[2]. Slots 3 and 4 hold kArgNone
  // there, so a handler that began to read a[3] would need its row changed too.
  kArgValue = 0,  // a number
  // Only print_loc (4) has this kind. Procedures that act on a square take its coordinates as two
  // separate numbers instead: clear_fields (170) has two kArgValue slots, and its handler passes
  // a[0] and a[1] on. A new procedure modelled on the map ones therefore needs two number slots
  // for a square, which leaves three of the five for everything else.
  kArgLoc = 1,    // a location
  // Text may stand in any of the first three slots and may occur twice in one signature:
  // print_big_str (81) has it at 0 and 2, begin_shop_mode (109) at 0 and 1. A handler fetches it
  // by slot position, counting the number slots before it. show_object_disarm_window (127) is
  // number then text, so its handler asks for procedure_text(call, 1) while the object comes from
  // the first argument. Moving the text slot here would mean changing that position too.
  kArgText = 2,   // a string literal or the string variable
};

// One row of the table. The row does not store its own number, so code that passes a
// procedure_entry around must carry the index beside it if it needs the number later. Both members
// are plain values, which lets the whole array be a constant expression. The member order matters
// as well: the rows are brace lists without member names, so they fill name first and args second.
struct procedure_entry {
  // Points at a string literal, which lives as long as the program, so the view can be copied and
  // kept freely. An empty name is the mark of an unused number; the signature cannot serve for
  // that, since 148 has two number slots but no name, while end (5) has a name and no arguments.
  // Handlers are bound by this spelling rather than by number or function name: map_procedures.cpp
  // lists "wreck_block" for its function wreck. Changing a name here calls for the same change in
  // such a list.
  std::string_view name;
  // Holds proc_arg_kind values in one byte apiece; the signed type is needed for kArgNone, -1.
  // Five is a hard limit, and full rows exist: set_rect_terrain (138) uses all five for top, left,
  // bottom, right and the new value. Such a row has no kArgNone to stop at, so a loop over the
  // kinds must also stop at index 5 or it would read past the array. Nothing may follow the first
  // kArgNone, because a reader that stops there would miss it.
  int8_t args[5];
};

// The size of the table, not the count of usable procedures: valid indexes are 0 to 199, and a
// number of 200 or more must be turned away before it is used as an index. The array is declared
// with this size, so a row too many fails to compile. A row too few does compile: the missing rows
// at the end are zero-filled, with an empty name and five slots that read as kArgValue instead of
// kArgNone.
inline constexpr int kNumProcedures = 200;
// The highest number that has a name, wreck_block. It is written by hand and not derived from the
// rows, so naming slot 178 means raising it to 178 as well. A test against it is not enough to
// prove a number usable, because 148 lies below it and is empty; the name has to be looked at too.
// It is an inclusive bound: a loop over the named part runs while i <= kLastProcedure, covering
// 178 rows, 177 of them named.
inline constexpr int kLastProcedure = 177;
// The position of a row is its procedure number, and the number at the end of a row is a note that
// the compiler does not check. Inserting or removing a row in the middle would renumber all the
// rows after it, so tokens holding the old numbers would reach the wrong procedures; this is why
// 148 keeps its place. A new procedure can take an empty slot instead. Rows fix kinds, not
// meaning: set_terrain and set_floor both have four numbers, yet the set_floor handler passes
// a[1], a[2], a[0], a[3] on, with the level coming first in the script.
inline constexpr procedure_entry kProcedures[kNumProcedures] = {
    {"print_num", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 0
    {"print_nums", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                   // 1
    {"print_str", {kArgText, kArgNone, kArgNone, kArgNone, kArgNone}},                       // 2
    {"print_str_color", {kArgText, kArgValue, kArgNone, kArgNone, kArgNone}},                // 3
    {"print_loc", {kArgLoc, kArgNone, kArgNone, kArgNone, kArgNone}},                        // 4
    {"end", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                             // 5
    {"set_dialogue_pic", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},               // 6
    {"begin_talk_mode", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                // 7
    {"set_spec_item", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                 // 8
    {"alter_stat", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                   // 9
    {"set_state", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 10
    {"run_object_animation", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},         // 11
    {"broadcast_char_message", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},       // 12
    {"broadcast_object_message", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},      // 13
    {"heal_nearby", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                  // 14
    {"damage_nearby", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},               // 15
    {"run_reverse_object_animation", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},  // 16
    {"open_container", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                  // 17
    {"close_container", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                 // 18
    {"shift_graphic", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                  // 19
    {"shift_destroyed_graphic", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},        // 20
    {"play_sound", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 21
    {"pc_heard_sound", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                 // 22
    {"set_terrain_string", {kArgText, kArgNone, kArgNone, kArgNone, kArgNone}},              // 23
    {"set_terrain_string_range", {kArgText, kArgValue, kArgNone, kArgNone, kArgNone}},       // 24
    {"create_text_bubble", {kArgText, kArgNone, kArgNone, kArgNone, kArgNone}},              // 25
    {"particle_nearby", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},            // 26
    {"set_memory_cell", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 27
    {"play_sound_delay", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},              // 28
    {"pc_heard_sound_delay", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},          // 29
    {"fidget", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                        // 30
    {"set_facing", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                    // 31
    {"do_attack", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                       // 32
    {"set_foe_target", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                // 33
    {"set_friend_target", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},             // 34
    {"kill_char", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                     // 35
    {"run_char_animation", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},           // 36
    {"deduct_ap", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 37
    {"end_combat_turn", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                 // 38
    {"stop_moving", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 39
    {"change_level", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                 // 40
    {"summon_char", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                   // 41
    {"raise_dead", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 42
    {"set_attack_bonus", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},              // 43
    {"set_new_abil", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 44
    {"change_max_health", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},             // 45
    {"start_job_board", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                // 46
    {"rs", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                             // 47
    {"as", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                             // 48
    {"set_coloradj", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 49
    {"status_nearby", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},               // 50
    {"set_light_level", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                // 51
    {"damage_char", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                  // 52
    {"drain_energy_nearby", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},          // 53
    {"shift_view_to_char", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},             // 54
    {"pause", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                          // 55
    {"set_view_center", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 56
    {"run_a_char_animation", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},        // 57
    {"begin_sell_mode", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                 // 58
    {"sf", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                           // 59
    {"set_flag", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                     // 60
    {"clear_group", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 61
    {"add_char_to_group", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},             // 62
    {"remove_char_from_group", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},        // 63
    {"char_clear_action", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},              // 64
    {"kill_object", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                   // 65
    {"change_object_type", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},            // 66
    {"give_object_message", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 67
    {"set_object_icon", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 68
    {"set_object_destroyed_icon", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},     // 69
    {"give_char_message", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},             // 70
    {"set_attitude", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 71
    {"set_char_status", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},              // 72
    {"set_courage", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                   // 73
    {"set_strategy", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 74
    {"set_aggression", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                // 75
    {"erase_char", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 76
    {"set_name", {kArgValue, kArgText, kArgNone, kArgNone, kArgNone}},                       // 77
    {"set_level", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                     // 78
    {"alert_char", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 79
    {"set_object_blockage", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 80
    {"print_big_str", {kArgText, kArgValue, kArgText, kArgNone, kArgNone}},                  // 81
    {"print_big_str_color", {kArgText, kArgValue, kArgText, kArgValue, kArgNone}},           // 82
    {"run_sparkles_on_char", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},        // 83
    {"run_sparkles_on_object", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},      // 84
    {"activate_hidden_group", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},          // 85
    {"award_party_xp", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                // 86
    {"change_crime_level", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},            // 87
    {"set_obj_act_at_dist", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 88
    {"toggle_cutscene", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                // 89
    {"add_string", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 90
    {"remove_string", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                  // 91
    {"clear_strings", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                   // 92
    {"bless_char", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                    // 93
    {"place_particle", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},               // 94
    {"set_resistance", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},               // 95
    {"set_summon_level", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},              // 96
    {"set_char_unkillable", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 97
    {"force_char_status", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},            // 98
    {"set_walk_speed", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                // 99
    {"restore_energy_nearby", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},       // 100
    {"inc_flag", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                     // 101
    {"make_zone_hostile", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},               // 102
    {"toggle_quest", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 103
    {"change_coins", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                   // 104
    {"reward_give", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                    // 105
    {"take_item", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 106
    {"put_object_on_navpoint", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},       // 107
    {"set_health", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                    // 108
    {"begin_shop_mode", {kArgText, kArgText, kArgValue, kArgValue, kArgValue}},              // 109
    {"set_crime_tolerance", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},            // 110
    {"add_range_to_group", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},           // 111
    {"place_particle_num", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},          // 112
    {"set_terrain", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},                 // 113
    {"set_floor", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},                   // 114
    {"set_act_at_dist", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 115
    {"drop_item", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                      // 116
    {"print_named_str", {kArgValue, kArgText, kArgNone, kArgNone, kArgNone}},                // 117
    {"anama_process", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                  // 118
    {"heal_char", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                     // 119
    {"set_walk_damage", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                // 120
    {"take_num_of_item", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},              // 121
    {"loc_damage_party", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},           // 122
    {"change_party_skill_pts", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},         // 123
    {"turret_heal", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                     // 124
    {"restore_energy_char", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 125
    {"set_obj_tool_difficulty", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},       // 126
    {"show_object_disarm_window", {kArgValue, kArgText, kArgNone, kArgNone, kArgNone}},      // 127
    {"give_char_text_bubble", {kArgValue, kArgText, kArgNone, kArgNone, kArgNone}},          // 128
    {"remove_char_from_party", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},         // 129
    {"telep_to_ft_quel", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                // 130
    {"run_teleport", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                    // 131
    {"start_combat", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                    // 132
    {"set_height", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},                  // 133
    {"spray_missiles", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},               // 134
    {"relocate_char", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},               // 135
    {"teleport_party", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},               // 136
    {"set_boss_level", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                // 137
    {"set_rect_terrain", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},           // 138
    {"set_rect_floor", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},             // 139
    {"set_rect_height", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},            // 140
    {"shoot_projectile", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},            // 141
    {"put_item_on_spot", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},             // 142
    {"mark_quest_dest", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},             // 143
    {"remove_quest_mark", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},            // 144
    {"range_hostile_check", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 145
    {"talk_no_exit", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                   // 146
    {"player_see_text", {kArgText, kArgNone, kArgNone, kArgNone, kArgNone}},                 // 147
    {"", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                              // 148
    {"assert_hint", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                    // 149
    {"set_combat_activity", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 150
    {"telep_char_to_char", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},           // 151
    {"shift_game_rect", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},            // 152
    {"create_missile_spiral", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},       // 153
    {"clean_off_particles", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},            // 154
    {"move_chars_off_space", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},          // 155
    {"set_floor_layer", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},            // 156
    {"run_hardcode", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                   // 157
    {"set_personality_name", {kArgValue, kArgText, kArgNone, kArgNone, kArgNone}},           // 158
    {"run_special", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},                    // 159
    {"ok_dlog", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                       // 160
    {"set_scaling", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                   // 161
    {"add_ability", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},                 // 162
    {"change_reputation", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},              // 163
    {"mark_quest_town", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 164
    {"run_sparkles_on_space", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},      // 165
    {"set_forced_abil", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},               // 166
    {"make_field", {kArgValue, kArgValue, kArgValue, kArgNone, kArgNone}},                   // 167
    {"run_game_hardcode", {kArgValue, kArgNone, kArgNone, kArgNone, kArgNone}},              // 168
    {"cs", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                              // 169
    {"clear_fields", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},                  // 170
    {"run_text_on_char", {kArgValue, kArgText, kArgValue, kArgNone, kArgNone}},              // 171
    {"set_town_visibility", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},           // 172
    {"set_cutscene_text", {kArgValue, kArgValue, kArgText, kArgNone, kArgNone}},             // 173
    {"set_cutscene_text_vis", {kArgValue, kArgValue, kArgNone, kArgNone, kArgNone}},         // 174
    {"create_projectile_rain", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},      // 175
    {"radiate_ground_effect", {kArgValue, kArgValue, kArgValue, kArgValue, kArgValue}},      // 176
    {"wreck_block", {kArgValue, kArgValue, kArgValue, kArgValue, kArgNone}},                 // 177
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 178
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 179
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 180
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 181
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 182
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 183
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 184
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 185
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 186
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 187
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 188
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 189
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 190
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 191
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 192
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 193
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 194
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 195
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 196
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 197
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 198
    {"", {kArgNone, kArgNone, kArgNone, kArgNone, kArgNone}},                                // 199
};
