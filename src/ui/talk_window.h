// The conversation window: the people of the world talk through the nodes of the dialogue
// scripts. Opening it does not block the caller; the frame loop carries the conversation on while
// the world is paused. It draws from the dialog buffers it shares with the special-encounter
// window, which the dialogue engine fills for each node.
#pragma once

#include <cstdint>

#include "ui/encounter_window.h"  // kDialogLines, kDialogTextBytes
#include "world/geometry.h"       // screen_rect

inline constexpr int16_t kTalkNodes = 600;

// ---- The conversation (one at a time; it stays in place after the end) ----

extern int16_t g_talk_char;         // slot of the talker, -1 none
extern int16_t g_talk_personality;  // of the person talked to; -1 none
extern uint8_t g_talk_no_exit;      // no close box; Escape and Return do not end it
extern char g_talk_title[kDialogTextBytes];
extern int16_t g_talk_tag;          // tag of the conversation's start node
extern int16_t g_talk_node;         // the node shown
extern int16_t g_talk_state;        // the state whose nodes supply the answers
extern int16_t g_talk_text_ids[kDialogLines];  // text value of each line; -1 none
extern int16_t g_talk_targets[kDialogLines];   // node of each answer; -1 none, -2 end
extern uint8_t g_talk_asked[kTalkNodes];       // per node: its question was taken
extern uint8_t g_talk_ending;                  // only a closing answer is offered
extern uint8_t g_talk_bubble;                  // the node is spoken in a bubble
// The previous node's lines and answers, fading out while the new ones fade in.
extern char g_talk_prev_lines[kDialogLines][kDialogTextBytes];
extern char g_talk_prev_buttons[kDialogLines][kDialogTextBytes];

// Starts a conversation at the node tagged tag: title (empty: "Special Encounter"), talker slot
// and personality (-1 none), no_exit 1 for a conversation that must be answered. Only in free
// play or while a letter prompt waits; refused with a log line when the town has no usable
// dialogue or no node has the tag; nothing happens when the start node's condition fails or a
// job delivery to the person was made instead.
void begin_talk_mode(const char* title, int16_t talker, int16_t personality, int16_t tag,
                     int16_t no_exit);
// Ends the conversation and gives the screen underneath its state back.
void end_talk_mode();
// Moves the conversation to node 0..599.
void show_talk_node(int16_t node);
// Drawing and clicks (window kind 31 in UI state 18): the click gets a key (-1 a mouse click, 100
// Return, 101 Escape, 200 + i the digit key i + 1) and a point relative to the window.
void draw_talk_window(screen_rect rect);
void click_talk_window(int16_t key, int16_t x, int16_t y);
