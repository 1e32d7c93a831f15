/*
 * Runs one conversation at a time through the nodes of the town's dialogue script. begin_talk_mode
 * makes its checks, stops the world, opens the window and shows the start node; show_talk_node
 * moves the old text aside and runs the new node, whose results land in the shared dialog buffers.
 * A click finds the target of the chosen answer and either shows that node or ends the talk. The
 * tag and node globals must be set before the script lookups, which take no arguments. Drawing
 * fades between the old and the new text by g_dialog_fade.
 */
#include "ui/talk_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "encounters/jobs.h"
#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/player_orders.h"
#include "script/dialogue.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/creature_draw.h"
#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/sound.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/press_feedback.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/visual_records.h"

int16_t g_talk_char = -1;
int16_t g_talk_personality = -1;
uint8_t g_talk_no_exit = 0;
char g_talk_title[kDialogTextBytes];
int16_t g_talk_tag = -1;
int16_t g_talk_node = -1;
int16_t g_talk_state = -1;
int16_t g_talk_text_ids[kDialogLines] = {-1, -1, -1, -1, -1, -1, -1, -1};
int16_t g_talk_targets[kDialogLines] = {-1, -1, -1, -1, -1, -1, -1, -1};
uint8_t g_talk_asked[kTalkNodes];
uint8_t g_talk_ending = 0;
uint8_t g_talk_bubble = 0;
char g_talk_prev_lines[kDialogLines][kDialogTextBytes];
char g_talk_prev_buttons[kDialogLines][kDialogTextBytes];

namespace {

constexpr int16_t kWidth = 697;
constexpr int16_t kHeight = 608;

// Window-relative rectangles (top, left, bottom, right).
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
// Both this box and the face below measure 46 x 46, so the picture is drawn at its own size.
constexpr screen_rect kCloseBox = {567, 633, 613, 679};
constexpr screen_rect kCloseFace = {142, 48, 188, 94};  // in interface picture 132
constexpr int16_t kCloseFacePicture = 132;
// The text starts here unless a picture that is not a portrait stands above it; then the picture's
// height is added.
constexpr int16_t kTextTop = 68;
// Pictures from this number up are portraits: they stand left of the text column, framed.
constexpr int16_t kFirstPortrait = 245;
constexpr int16_t kPortraitLeft = 38;
constexpr int16_t kPortraitTop = 76;
constexpr int16_t kPictureLeft = 186;
constexpr int16_t kPictureTop = 58;

constexpr int16_t kKeyReturn = 100;
constexpr int16_t kKeyEscape = 101;
constexpr int16_t kKeyFirstDigit = 200;
constexpr int16_t kEndConversation = -2;

// Spoken lines float over the talker as captions.
constexpr int16_t kCaptionEffect = 1006;
constexpr int16_t kCaptionLift = 10;

struct portrait_row {
  int16_t personality;
  int16_t picture;
};
// Several personalities may share a picture, as 2080, 2100 and 1140 do. One without a row starts
// the talk with no picture, and the talker's map figure can be drawn instead.
constexpr portrait_row kPortraits[] = {
    {435, 245}, {2080, 248}, {2100, 248}, {1140, 248}, {483, 251}, {500, 251},
    {867, 254}, {432, 259},  {480, 260},  {820, 262},  {940, 266}, {80, 267},
    {420, 268}, {1, 269},    {3260, 270}, {240, 271},  {256, 247}, {840, 273},
    {560, 274}, {436, 275},  {81, 277},   {160, 278},  {687, 276},
};

// The UI state the conversation returns to.
int16_t g_saved_ui_state = kUiNone;

// The close box, its drawing and the leaving keys all ask this, so they agree. A conversation
// without a talker slot cannot be left this way either.
bool can_leave() { return g_talk_char >= 0 && !g_talk_no_exit; }

// Every figure on the map stops where it is, and any ability in progress is abandoned.
void stop_the_world() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    char_record& ch = g_chars[slot];
    // Empty slots and the dead have no action to stop.
    if (ch.creature_type < 0 || ch.health <= 0) continue;
    // Outdoors only the party's slots are stopped.
    if (g_game_mode == kModeOutdoors && slot >= kPartySlots) continue;
    stop_char_action(slot);
    ch.action_state = 0;
  }
  g_abil_in_use = 0;
  reset_abil_engine();
}

// A node spoken rather than shown: its lines float over the talker, unless the talker is
// already saying something.
void speak_over_talker() {
  const int16_t who = g_talk_char;
  if (who < 0 || who >= kCharSlots) return;  // nobody to speak the lines
  // Looked up once, before any line is added, so the captions made below do not block each other.
  for (const effect_record& e : g_effects)
    if (e.kind == kCaptionEffect && e.owner == who) return;
  const char_record& talker = g_chars[who];
  for (int i = 0; i < kDialogLines; ++i) {
    if (g_talk_text_ids[i] < 0) continue;
    const int16_t e = first_free_effect();
    // With no free effect record the line is dropped, not kept for later.
    if (e < 0) continue;
    remove_text_bubble(who);
    create_sfx(e, kCaptionEffect, who, talker.pos.x, talker.pos.y, 0, g_dialog_lines[i],
               kCaptionLift, 0);
  }
}

}  // namespace

// Up to the condition test, this function itself writes only the tag and the node, so a refused
// call leaves the talker, the title and the window as they were.
void begin_talk_mode(const char* title, int16_t talker, int16_t personality, int16_t tag,
                     int16_t no_exit) {
  const bool prompt = g_ui_state == kUiAskLetter || g_ui_state == kUiUseLetter;
  const bool free_play =
      world_view_has_focus();
  if (!free_play && !prompt) return;
  // A script that loaded with an error is refused just like a missing one, before anything reads
  // its nodes.
  if (g_town_dialogue_script == nullptr || g_town_dialogue_script->error != 0) {
    // The file the town's talk comes from is named, so its maker knows which one to mend.
    const std::string file = town_dialogue_file_name();
    add_log_message_wrapped(file.empty() ? std::string("Talking Error: Dialogue script broken or absent.")
                                         : "Talking Error: Dialogue script broken or absent (" +
                                               file + ").",
                            kLogRefusal);
    return;
  }
  if (try_job_deliveries(personality)) return;
  // The lookup below has no parameter, so the tag has to be in place first; the same goes for
  // g_talk_node and the condition test.
  g_talk_tag = tag;
  const int16_t start = find_dialogue_node_by_tag();
  if (start < 0) {
    add_log_message("Error: No dialogue node with given tag.", kLogRefusal);
    return;
  }
  g_talk_node = start;
  if (dialogue_node_condition_fails()) return;

  stop_the_world();
  g_dialog_picture = -1;
  g_talk_char = talker;
  g_talk_personality = personality;
  g_talk_no_exit = no_exit ? 1 : 0;
  // A letter prompt is not brought back after the talk: the state returns to none. Otherwise the
  // present state is kept for end_talk_mode.
  g_saved_ui_state = prompt ? kUiNone : g_ui_state;
  g_talk_ending = 0;
  g_talk_bubble = 0;
  if (personality >= 0)
    for (const portrait_row& row : kPortraits)
      if (row.personality == personality) g_dialog_picture = row.picture;
  const char* shown_title = title != nullptr && title[0] != '\0' ? title : "Special Encounter";
  std::snprintf(g_talk_title, sizeof g_talk_title, "%s", shown_title);

  g_ui_state = kUiTalk;
  open_window(kWinTalk, kWidth, kHeight);
  for (uint8_t& shown : g_hint_callout_shown) shown = 0;

  g_talk_state = g_dialogue_nodes[start]->next_state;
  // show_talk_node copies the current lines into the previous ones. Emptying them first keeps the
  // last conversation's text from fading out under this one's first node.
  for (int i = 0; i < kDialogLines; ++i) {
    g_talk_text_ids[i] = -1;
    g_dialog_lines[i][0] = '\0';
    g_dialog_buttons[i][0] = '\0';
    g_talk_prev_buttons[i][0] = '\0';
  }
  show_talk_node(start);
  // A spoken node needs no window: its lines become captions and the talk ends within this same
  // call. The speaking comes first, while the node's lines are in the buffers.
  if (g_talk_bubble) {
    speak_over_talker();
    end_talk_mode();
  }
}

void show_talk_node(int16_t node) {
  // A bad number is logged and the node on show stays, with its answers still working.
  if (node < 0 || node >= kTalkNodes || g_dialogue_nodes[node] == nullptr) {
    add_log_message("Error: Dialogue node out of range.", kLogRefusal);
    return;
  }
  g_talk_node = node;
  // A node whose first action is kTalkReusable is never marked, so its question does not count as
  // taken.
  if (g_dialogue_nodes[node]->actions[0] != kTalkReusable) g_talk_asked[node] = 1;
  // Coming back to the start node forgets every question taken. It runs after the marking above,
  // so the start node's own mark goes as well.
  if (node == find_dialogue_node_by_tag()) std::memset(g_talk_asked, 0, sizeof g_talk_asked);
  for (int i = 0; i < kDialogLines; ++i) {
    g_talk_text_ids[i] = -1;
    // The order matters: save the old text, empty the buffers, then run the node. Running it
    // earlier would lose the new lines.
    std::memcpy(g_talk_prev_lines[i], g_dialog_lines[i], kDialogTextBytes);
    std::memcpy(g_talk_prev_buttons[i], g_dialog_buttons[i], kDialogTextBytes);
    g_dialog_lines[i][0] = '\0';
    g_dialog_buttons[i][0] = '\0';
  }
  run_dialogue_node(node);
  // Starts the fade: the new text has strength 0 and the previous text 100.
  g_dialog_fade = 0;
}

void end_talk_mode() {
  // Makes a repeated call harmless, so the saved state is not restored over a state set later.
  if (g_ui_state != kUiTalk) return;
  free_dialog_picture();
  g_ui_state = g_saved_ui_state;
  reset_all_timers();
  close_window(kWinTalk);
  reselect_after_dialog();
}

void click_talk_window(int16_t key, int16_t x, int16_t y) {
  if (g_ui_state != kUiTalk) return;
  const bool escape_or_return = key == kKeyEscape || key == kKeyReturn;
  if (!can_leave() && escape_or_return) {
    // A conversation that must be answered: the keys take its only answer, if it has one.
    if (g_talk_targets[1] >= 0) return;
    // Escape, 101, becomes 200 here, so the loop below takes answer 0 as if its digit had been
    // pressed.
    key = kKeyFirstDigit;
  }
  if (can_leave() && (escape_or_return || (key < 0 && point_in_rect(x, y, kCloseBox)))) {
    play_sound(16, 255);
    // There is no return here; the state test before the answer loop stops a finished talk from
    // taking an answer.
    end_talk_mode();
  }
  if (in_dialog_record_button(x, y)) {
    press_feedback(16);
    char subtitle[80];
    if (g_game_mode == kModeOutdoors) {
      std::snprintf(subtitle, sizeof subtitle, "Recorded:");
    } else {
      // The precision limits the read to the size of the name field, so a name that fills it
      // without a terminator is not read past its end.
      std::snprintf(subtitle, sizeof subtitle, "Recorded in %.*s:",
                    static_cast<int>(sizeof g_town.name), g_town.name);
    }
    record_dialog_lines(g_talk_title, subtitle, kWinTalk);
  }
  if (g_ui_state != kUiTalk) return;  // ended above
  // Answer i is taken by key 200 + i or by a point in its box. The first match ends the search, so
  // one click cannot follow two answers.
  for (int16_t i = 0; i < kDialogLines; ++i) {
    const bool taken = key == kKeyFirstDigit + i || point_in_rect(x, y, g_dialog_button_rects[i]);
    if (!taken) continue;
    if (g_talk_targets[i] >= 0) {
      play_sound(12, 255);
      show_talk_node(g_talk_targets[i]);
    } else if (i == 0 || g_talk_targets[i] == kEndConversation) {
      play_sound(12, 255);
      end_talk_mode();
    }
    return;
  }
}

void draw_talk_window(screen_rect rect) {
  // These screens can hold the UI state while the talk window is still open, and it then leaves
  // the drawing to them.
  if (g_ui_state == kUiShop || g_ui_state == kUiInventory || g_ui_state == kUiTextEntry) return;
  const draw_origin origin = {rect.top, rect.left};
  reset_draw_state();
  draw_window_background(kBackgroundLargeScreen, rect);
  draw_side_panel_picture(rect);
  if (g_talk_title[0] != '\0')
    draw_outlined_text_at(kTextCentred, 24, g_talk_title, 0, origin, kTitleRect);

  int16_t y = kTextTop;
  if (g_dialog_picture >= 0) {
    // If the picture cannot be loaded, none is drawn and the text keeps its usual top; the map
    // figure is not used in its place.
    if (kit::KGraphic* picture = load_dialog_picture()) {
      int16_t w = 0, h = 0;
      get_pict_size(picture, w, h);
      // A portrait stands beside the text and leaves y alone. A lower-numbered picture stands
      // above it: one 150 high moves the text from 68 to 218.
      const bool portrait = g_dialog_picture >= kFirstPortrait;
      const int16_t left = portrait ? kPortraitLeft : kPictureLeft;
      const int16_t top = portrait ? kPortraitTop : kPictureTop;
      const screen_rect at = make_screen_rect(top, left, top + h, left + w);
      draw_graphic(picture, make_screen_rect(0, 0, h, w), offset_screen_rect(at, rect.top, rect.left),
                   kBlitPlain, 0, 0);
      if (portrait) {
        // The frame reaches 5 pixels beyond the portrait on the right and at the bottom only.
        draw_frame_box(kFrameNoBackdrop, 1.0f, rect,
                       make_screen_rect(at.top, at.left, at.bottom + 5, at.right + 5));
      } else {
        y = static_cast<int16_t>(y + h);
      }
    }
  } else if (g_talk_char >= 0 && char_slot_ok(g_talk_char) && g_chars[g_talk_char].health >= 0) {
    draw_char_figure(g_talk_char, rect);
  }

  // The previous node fades out under the new one; the answers' click rectangles are those of
  // the node drawn last.
  draw_dialog_text(g_talk_prev_lines, g_talk_prev_buttons, y,
                   static_cast<int16_t>(100 - g_dialog_fade), rect);
  // The two strengths add up to 100: at a fade of 30 the old text is drawn at 70 and this one at
  // 30.
  draw_dialog_text(g_dialog_lines, g_dialog_buttons, y, g_dialog_fade, rect);

  if (can_leave())
    draw_graphic(g_picture_slots[kCloseFacePicture], kCloseFace,
                 offset_screen_rect(kCloseBox, rect.top, rect.left), kBlitPlain, 0, 0);
  char caption[64];
  std::snprintf(caption, sizeof caption, "Record   You have %d coins.",
                static_cast<int>(g_party.coins));
  draw_dialog_record_button(caption, rect);
}

KEEP_SESSION_STATE(g_saved_ui_state, g_talk_asked, g_talk_bubble, g_talk_char, g_talk_ending,
                   g_talk_no_exit, g_talk_node, g_talk_personality, g_talk_prev_buttons,
                   g_talk_prev_lines, g_talk_state, g_talk_tag, g_talk_targets, g_talk_text_ids,
                   g_talk_title);
