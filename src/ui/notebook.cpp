// The notebook window's frame (opening, closing, title, close box, message line), handing each
// page to its own file, and its Job Board page: the four offers of a quest board or a job
// dispatcher, each with its accept button.
#include "ui/notebook.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "encounters/jobs.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/sound.h"
#include "ui/notebook_pages.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Keeps a window of fourteen pages behind one set of entry points, with g_notebook_page choosing
// the drawing and click handlers. Opening sets the UI state and builds the lists before the page's
// own setup runs, and the message buffer is filled there or by a later refusal. Drawing and clicks
// then work from that shared state. Closing hands back the earlier UI state, releases the pages'
// pictures and lets the portal choice take effect last. The Job Board page reads its offers from
// g_job_board_offers, where -1 is an empty place.
int16_t g_notebook_page = 0;
int16_t g_notebook_selected = 0;
char g_notebook_message[kNotebookMessageBytes] = "";

namespace {

constexpr int16_t kWidth = 697;
constexpr int16_t kHeight = 608;
constexpr int16_t kKeyClose = 100;
constexpr int16_t kScrollX = 239;
constexpr int16_t kScrollY = 62;
constexpr int16_t kScrollLength = 484;
constexpr int16_t kListRows = 23;

// Rectangles are given as top, left, bottom, right, relative to the window's corner. The close
// box, each accept button and the picture's face are all 46 x 46.
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kCloseBox = {567, 633, 613, 679};
constexpr screen_rect kCloseFace = {142, 48, 188, 94};  // in interface picture 132
constexpr screen_rect kMessageRect = {529, 54, 563, 574};
constexpr screen_rect kOfferBoxes[kJobBoardOffers] = {
    {62, 40, 282, 335}, {62, 347, 282, 642}, {304, 40, 524, 335}, {304, 347, 524, 642}};
// In the same order as kOfferBoxes; each button straddles the lower edge of its box. No two
// overlap, so a click accepts at most one offer.
constexpr screen_rect kAcceptButtons[kJobBoardOffers] = {
    {259, 277, 305, 323}, {259, 584, 305, 630}, {501, 277, 547, 323}, {501, 584, 547, 630}};
constexpr int16_t kButtonPicture = 132;
constexpr int16_t kOfferMargin = 9;

constexpr int16_t kFirstControlPanel = kNotebookFirstPanelPage;
constexpr int16_t kLastTitledPanel = 11;
constexpr int16_t kFirstQuestLibrary = 16;  // quest q: library q / 200 + 16, texts 3 x (q mod 200)

bool is_panel_page(int16_t page) {
  return page >= kFirstControlPanel && page < kNotebookPages;
}

// The title of the page; pages without one give null.
const char* page_title(int16_t page) {
  // Pages 7 to 11 share this title; panels 12 and 13 fall through to null.
  if (page >= kFirstControlPanel && page <= kLastTitledPanel) return "Control Panel";
  if (page == kNotebookPortalPage) return "The Portal";
  if (page == kNotebookJobBoardPage) return "Job Board";
  if (page == kNotebookInstructionsPage) return "Quellan 3 Instructions";
  return nullptr;
}

bool has_message_line(int16_t page) {
  return page == kNotebookJobBoardPage || page == kNotebookPortalPage || is_panel_page(page);
}

// The dispatcher's offer a board entry of 1000 x board type + slot names; null for a quest or
// an entry naming no offer.
const job_record* offer_of(int16_t entry) {
  constexpr int16_t kFirstDispatcherBoard = 10;
  const int16_t dispatcher = static_cast<int16_t>(entry / 1000 - kFirstDispatcherBoard);
  const int16_t slot = static_cast<int16_t>(entry % 1000);
  // The tests come before the lookup, as both numbers index g_party.job_offers. For example, 12003
  // gives dispatcher 12 - 10 = 2 and slot 3.
  if (entry < 1000 || dispatcher >= kJobBoards || slot >= kJobsHeld) return nullptr;
  return &g_party.job_offers[dispatcher][slot];
}

// ---- The Job Board page ----

void click_job_board(int16_t x, int16_t y) {
  for (int16_t i = 0; i < kJobBoardOffers; ++i) {
    // A reference, so writing -1 takes the offer off the board itself, and the next drawing shows
    // the box empty and without a button.
    int16_t& entry = g_job_board_offers[i];
    if (entry == -1 || !point_in_rect(x, y, kAcceptButtons[i])) continue;
    play_sound(26, 255);
    if (entry < 1000) {
      // The range test protects the quest_status lookup. A quest already at status 2 or more isn't
      // accepted again, but its entry is still cleared below.
      if (entry >= 0 && entry < kQuests && g_party.quest_status[entry] < 2)
        accept_job_board_entry(entry);
      entry = -1;
      continue;
    }
    // Four jobs held keeps the offer on the board; an angry dispatcher's offer goes.
    const bool slot_free = std::any_of(std::begin(g_party.jobs), std::end(g_party.jobs),
                                       [](const job_record& job) { return job.kind < 1; });
    // A null result means there is no refusal, and the message line then keeps its text.
    if (const char* refusal = accept_job_board_entry(entry))
      std::snprintf(g_notebook_message, sizeof g_notebook_message, "%s", refusal);
    // slot_free was read before accepting: with three of four jobs held, a test made afterwards
    // could find the last slot taken and wrongly leave the accepted offer up.
    if (slot_free) entry = -1;
  }
}

// A quest's three texts, the first at size 16 and the others at 12, one below the other.
void draw_quest_offer(int16_t quest, draw_origin origin, screen_rect box) {
  // Quest 205, for example, is in library 205 / 200 + 16 = 17, with its texts at 5 x 3 = 15, 16
  // and 17.
  const int16_t library = static_cast<int16_t>(quest / 200 + kFirstQuestLibrary);
  char text[kTextStringBytes];
  for (int16_t j = 0; j < 3; ++j) {
    get_text_string(library, static_cast<int16_t>(quest % 200 * 3 + j), text);
    draw_text_in_rect_at(text, kTextWrapped, j == 0 ? int16_t{16} : int16_t{12}, 3, 2, 1, origin,
                         box);
    // g_text_height is read straight after the drawing call, so a text that wraps pushes the next
    // one further down. The box is a copy; the caller's is unchanged.
    box.top = static_cast<int16_t>(box.top + g_text_height + 4);
  }
}

void draw_job_board(screen_rect rect, draw_origin origin) {
  for (int16_t i = 0; i < kJobBoardOffers; ++i) {
    draw_frame_box(kFrameNoBackdrop, 1.0f, rect, kOfferBoxes[i]);
    const int16_t entry = g_job_board_offers[i];
    if (entry == -1) continue;
    const screen_rect& b = kOfferBoxes[i];
    // Nine pixels in on each side: the first box, {62, 40, 282, 335}, leaves {71, 49, 273, 326}
    // for the text.
    const screen_rect inside = {static_cast<int16_t>(b.top + kOfferMargin),
                                static_cast<int16_t>(b.left + kOfferMargin),
                                static_cast<int16_t>(b.bottom - kOfferMargin),
                                static_cast<int16_t>(b.right - kOfferMargin)};
    if (entry >= 0 && entry < 1000) {
      draw_quest_offer(entry, origin, inside);
    } else if (const job_record* offer = offer_of(entry)) {
      char text[kTextStringBytes];
      int16_t pay = 0;
      describe_job(text, pay, *offer);
      draw_text_in_rect_at(text, kTextWrapped, 16, 3, 2, 1, origin, inside);
    }
    // The text calls take the origin, but this one needs the button moved by the window's corner
    // first.
    draw_graphic(g_picture_slots[kButtonPicture], kCloseFace,
                 offset_screen_rect(kAcceptButtons[i], rect.top, rect.left), kBlitPlain, 0, 0);
  }
}

}  // namespace

void open_notebook(int16_t return_state, int16_t page, int16_t board) {
  // Outside the world view only the Instructions may open; any other request returns before
  // changing anything.
  if (!world_view_has_focus() && page != kNotebookInstructionsPage) return;
  g_ui_state = kUiNotebook;
  open_window(kWinNotebook, kWidth, kHeight);
  g_return_ui_state = return_state;
  g_notebook_page = page;
  g_notebook_selected = 0;
  g_notebook_message[0] = '\0';
  // Read after open_window, because the scroll bar is placed from the window's actual position.
  const screen_rect window = get_window_rect(kWinNotebook);
  create_scroll_bar(g_notebook_scroll_bar, static_cast<int16_t>(window.left + kScrollX),
                    static_cast<int16_t>(window.top + kScrollY), kScrollLength, 0, kListRows, 0);
  // All the lists are built whichever page opens, since the tabs switch between them without
  // building again. This must come before refresh_notebook_page, which reads them.
  build_notebook_lists();
  g_portal_choice = -1;
  if (page == kNotebookJobBoardPage) {
    list_job_board_offers(board);
    // Looks at the first place alone, so the offers must be listed from place 0 upwards.
    std::snprintf(g_notebook_message, sizeof g_notebook_message, "%s",
                  g_job_board_offers[0] == -1 ? " | |No jobs currently available." : "");
  } else if (page == kNotebookPortalPage) {
    std::snprintf(g_notebook_message, sizeof g_notebook_message, "%s",
                  "Select the destination you want to teleport to. You can teleport to any pylon "
                  "you have used. Select the OK button to just stay here.");
  } else if (is_panel_page(page)) {
    open_control_panel(page);
  } else {
    refresh_notebook_page();
  }
}

void close_notebook() {
  // Makes a second close do nothing, so the teleport isn't carried out twice.
  if (g_ui_state != kUiNotebook) return;
  g_ui_state = g_return_ui_state;
  reset_all_timers();
  close_window(kWinNotebook);
  free_instructions_picture();
  free_control_panel_background();
  // Comes last, once the window is gone and the UI state is restored.
  teleport_to_portal_choice();
}

void click_notebook_window(int16_t key, int16_t x, int16_t y) {
  if (g_ui_state != kUiNotebook) return;
  if (key == kKeyClose || (key < 0 && point_in_rect(x, y, kCloseBox))) {
    play_sound(16, 255);
    close_notebook();
  }
  // Closing above has normally changed the UI state, so the same click doesn't go on to the page's
  // handler.
  if (key >= 0 || g_ui_state != kUiNotebook) return;  // a key holds no button's point
  const int16_t page = g_notebook_page;
  if (is_notebook_list_page(page))
    click_notebook_list_page(x, y);
  else if (page == kNotebookJobBoardPage)
    click_job_board(x, y);
  else if (page == kNotebookPortalPage)
    click_portal_page(x, y);
  else if (is_panel_page(page))
    click_control_panel(page, x, y);
}

void draw_notebook_window(screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  reset_draw_state();
  draw_window_background(kBackgroundLargeScreen, rect);
  const int16_t page = g_notebook_page;
  // The panels' picture covers the whole window; their title stands on it.
  if (is_panel_page(page)) draw_control_panel_background(origin);
  if (const char* title = page_title(page))
    draw_outlined_text_at(kTextCentred, 22, title, 0, origin, kTitleRect);
  // Drawn after the panel picture, which would otherwise cover it.
  draw_graphic(g_picture_slots[kButtonPicture], kCloseFace,
               offset_screen_rect(kCloseBox, rect.top, rect.left), kBlitPlain, 0, 0);
  if (is_notebook_list_page(page))
    draw_notebook_list_page(origin);
  else if (page == kNotebookJobBoardPage)
    draw_job_board(rect, origin);
  else if (page == kNotebookPortalPage)
    draw_portal_page(origin);
  else if (is_panel_page(page))
    draw_control_panel(page, origin);
  if (has_message_line(page))
    draw_text_in_rect_at(g_notebook_message, kTextWrapped, 12, 3, 2, 1, origin, kMessageRect);
}

KEEP_SESSION_STATE(g_notebook_message, g_notebook_page, g_notebook_selected);
