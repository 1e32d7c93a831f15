// The shared state every subsystem reads: which game mode runs, which screen or prompt has the
// player's attention, the frame clock and the flags that end the frame loop and the program.
#pragma once

#include <cstdint>

// ---- Game modes ----

inline constexpr int16_t kModeTitle = 0;  // title screen and its menus
inline constexpr int16_t kModeOutdoors = 10;
inline constexpr int16_t kModeTown = 11;
inline constexpr int16_t kModeCombat = 15;
inline constexpr int16_t kModeLastPlay = 19;  // modes 10..19 are modes of play

extern int16_t g_game_mode;

// ---- UI states: which screen or prompt has the player's attention ----

inline constexpr int16_t kUiNone = 0;              // free play: no screen, no prompt
inline constexpr int16_t kUiFirstTarget = 1;       // states 1..7: an action waits for its target
inline constexpr int16_t kUiTargetFriend = 2;      // an ability waits for a friendly character
inline constexpr int16_t kUiTargetCreature = 3;    // an ability waits for a target creature
inline constexpr int16_t kUiTargetCreatureAlt = 4; // treated like 3 by the move preview
inline constexpr int16_t kUiTargetSpace = 6;       // an ability waits for a target space
inline constexpr int16_t kUiTargetSpaceLetters = 7;  // the same with target letters (aiming)
inline constexpr int16_t kUiLastTarget = 7;
inline constexpr int16_t kUiAskLetter = 8;         // Ask/Attack by letter: waiting for the letter
inline constexpr int16_t kUiUseLetter = 9;         // Use by letter: waiting for the letter
inline constexpr int16_t kUiInventory = 10;
inline constexpr int16_t kUiNumberKeysOnly = 13;   // a screen that takes only the number keys
inline constexpr int16_t kUiTraining = 15;         // training and statistics screen
inline constexpr int16_t kUiTrainingAlt = 16;      // the same screen's other state: the same keys
inline constexpr int16_t kUiMedals = 17;           // medals and statistics screen
inline constexpr int16_t kUiTalk = 18;             // conversation window
inline constexpr int16_t kUiGameMenu = 19;
inline constexpr int16_t kUiConfirm = 20;          // confirmation dialog
inline constexpr int16_t kUiSave = 21;
inline constexpr int16_t kUiLoad = 22;
inline constexpr int16_t kUiTextEntry = 24;        // text-entry dialog
inline constexpr int16_t kUiChoice = 25;           // choice panel
inline constexpr int16_t kUiNotebook = 26;
inline constexpr int16_t kUiShop = 27;
inline constexpr int16_t kUiPicturePages = 28;
inline constexpr int16_t kUiSpellChoice = 30;
inline constexpr int16_t kUiPartyEdit = 31;        // party creation and editing window
inline constexpr int16_t kUiWorldMap = 32;
inline constexpr int16_t kUiSettings = 33;
inline constexpr int16_t kUiSpecial = 34;          // special-encounter window
inline constexpr int16_t kUiPlaceMap = 35;         // the map window follows the pointer
inline constexpr int16_t kUiPlaceRoster = 36;      // the roster follows the pointer
// States from this one up are modal screens: the world stops (no game ticks or turns).
inline constexpr int16_t kUiFirstModal = 10;

extern int16_t g_ui_state;
// The state a screen opened over another returns to.
extern int16_t g_return_ui_state;

// ---- Turns and the active character ----

// The selected party member, -1 none.
extern int16_t g_active_char;
// A turn has passed; consumed by the next tick phase.
extern uint8_t g_turn_passed;
// The end-turn click on the current party member was asked to be repeated: the next one ends
// the turn (set at the start of each party member's combat turn).
extern uint8_t g_end_turn_armed;

// ---- Which program runs ----

enum deliverable : int {
  kDeliverableGL = 0,       // "Quellan 3": the screen-size dialog, the OpenGL renderer
  kDeliverableDirectX = 1,  // "Quellan 3 DirectX": desktop-sized window, software renderer
};
extern deliverable g_deliverable;

// ---- Clock and loop control ----

extern uint32_t g_now_ms;           // the frame clock, kit milliseconds
extern uint8_t g_end_nested_loop;   // ends the innermost run of the frame loop
extern uint8_t g_loop_running;      // the frame loop runs while set
extern uint8_t g_quit_flag;         // the program ends when start-up finds it set
