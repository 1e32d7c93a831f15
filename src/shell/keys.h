// Keys and key bindings.
#pragma once

#include <cstdint>

namespace kit {
struct KEvent;
}

struct settings_record;

// The key branch of the window event handler (key pressed and released).
void handle_key_event(kit::KEvent* event);
// Called by the frame loop once per frame when keys are taken.
void poll_keyboard();
// Fills the 32 bindings, the +152 sequence and the default modifiers.
void set_default_key_bindings(settings_record& settings);

// Tab is held in town or combat with no modal screen open: names over the characters.
extern uint8_t g_show_names;
// The typed debug switch that draws "FPS: %d".
extern uint8_t g_show_fps;

// The printable name of a binding's key code with its modifier prefix ("" for code 0), into
// text (at least 32 bytes).
void get_binding_name(int16_t code, char* text, int16_t modifier);
// Up, Left, Down, Right held.
extern uint8_t g_arrow_held[4];
