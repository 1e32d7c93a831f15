// Key commands: what one key press does, by game mode, open screen and the 32 key bindings.
// The decision (key_command_steps) is kept apart from the doing (handle_key_command), so the
// table of keys and commands can be read and tested on its own.
#pragma once

#include <cstdint>

// The key pressed during an animated walk, replayed by the movement tick once the step is done
// (100 = none), with its key data.
extern int16_t g_queued_key;
extern uint32_t g_queued_key_data;
// The first F4 asks before the quicksave is loaded; loading any game clears it.
extern uint8_t g_quickload_armed;

// Does what the key press (a kit key code) means now.
void handle_key_command(int16_t kit_code, uint32_t key_data);
// Control+S (save screen, in free play) and Control+O (load screen).
void save_load_shortcut(int16_t kit_code);
// Cancels a pending spell or discipline: "Action cancelled.", the ability engine reset, free
// play.
void cancel_action();

// ---- The decision ----

enum class key_command : int16_t {
  kQueueKey,            // remember the key until the animated walk has made its step
  kJumpCutscene,        // Escape in a cutscene: move its flags on, clear its text lines
  kSkipCutscene,        // any other key in a cutscene: ask the script to skip
  kQuit,                // the key after Control+Q
  kSaveLoadShortcut,    // a key with Control held
  kWait,                // the party (or the combat actor) waits
  kSelectMember,        // value: the 0-based place in the roster (number keys)
  kShowStats,           // statistics of the active character
  kActionBar,           // value: the action-bar button
  kToggleWeapon,        // melee or missile
  kAskByLetter,         // start Ask/Attack by letter
  kUseByLetter,         // start Use by letter
  kTypedCommand,        // Shift+D: the typed-command entry
  kGameMenu,
  kQuicksave,
  kQuickload,           // asks first
  kCancelTarget,        // Escape while an action waits for its target
  kPickCreature,        // value: letter index 0..25
  kPickObject,          // value: letter index 0..25
  kCancelAsk,
  kCancelUse,
  kScreenButton,        // screen(value, 0, 0)
  kCloseInventory,
  kInventoryEntry,      // value: entry 0..14
  kTypeChar,            // value: the character, into the open screen's text field
  kBackspace,           // the open screen's text field loses a character
  kBindKey,             // the settings window takes the key for a binding
  kTitleKey,            // any key on the title screen
  kTitleQuickload,      // F4 on the title screen: load the quicksave at once
};

using screen_click = void (*)(int16_t key, int16_t x, int16_t y);

struct key_step {
  key_command command;
  int16_t value;
  screen_click screen;  // for kScreenButton
};

inline constexpr int kMaxKeySteps = 8;
// The commands the key press runs now, in order (fills at most kMaxKeySteps); the count.
int key_command_steps(int16_t kit_code, key_step* steps);
