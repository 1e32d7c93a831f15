// Keys and key bindings.
#pragma once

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
