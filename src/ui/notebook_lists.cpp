// The notebook's list pages: Journal, Special Items, Instructions, Current Quests and Diary. Each
// shows 23 rows of its list on the left with a scroll bar and the selected entry's text on the
// right; four of them share a row of tabs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "encounters/jobs.h"
#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/frame_draw.h"
#include "shell/sound.h"
#include "ui/notebook.h"
#include "ui/notebook_pages.h"
#include "ui/screen_layout.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"
#include "world/journal.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"

// Turns the party's records into text in two steps. When the window opens, the entries to show are
// collected as slot or quest numbers; after that, each refresh converts the scroll position and
// selection into the row and detail buffers. Clicks change the selection, page or journal and then
// refresh, while drawing only reads the buffers, so a change made without a refresh stays
// invisible. The one thing drawing fetches itself is a topic's picture, which it loads when first
// needed and which the next refresh frees.
char g_notebook_rows[kNotebookListRows][kNotebookRowBytes] = {};
char g_notebook_detail[kNotebookDetailLines][kNotebookDetailBytes] = {};

namespace {

constexpr int kQuestListSize = kQuests;
// Quest numbers must stay below this, as the value alone tells a job from a quest.
constexpr int16_t kFirstJobEntry = 1000;  // list entry 1000 + k: the party's job slot k
constexpr int16_t kInstructionTopics = 39;
constexpr int16_t kTopicsPerLibrary = 31;
constexpr int16_t kFirstInstructionsLibrary = 10;
// Matches kNotebookDetailLines: the detail reads 20 strings from a topic, and more would run into
// the next topic's.
constexpr int16_t kTopicStrings = 20;
constexpr int16_t kSpecialItemsLibrary = 5;
constexpr int16_t kFirstQuestLibrary = 16;
constexpr int16_t kDiaryLibrary = 23;
constexpr int16_t kTabPicture = 133;
constexpr int16_t kClickSound = 26;

constexpr screen_rect kDetailRect = {57, 261, 87, 657};
constexpr int16_t kDetailLineHeight = 48;
// Used for both the drawn word and its click test, so the two can't drift apart.
constexpr screen_rect kDeleteRect = {526, 260, 552, 320};

// A click on either label_rect or icon_rect selects the tab; both are window-relative.
struct notebook_tab {
  int16_t page;
  const char* label;
  screen_rect label_rect;
  screen_rect icon_rect;
  screen_rect icon_face;  // in interface picture 133
};
constexpr notebook_tab kTabs[] = {
    {kNotebookJournalPage, "Journal", {10, 154, 38, 210}, {2, 206, 32, 246}, {66, 286, 98, 326}},
    {kNotebookSpecialItemsPage, "Special Items", {5, 260, 33, 316}, {2, 306, 32, 346},
     {99, 286, 131, 326}},
    {kNotebookQuestsPage, "Current Quests", {5, 366, 33, 422}, {2, 416, 32, 456},
     {132, 286, 164, 326}},
    {kNotebookDiaryPage, "Diary", {10, 466, 38, 522}, {2, 506, 32, 546}, {250, 326, 282, 366}},
};

// Instructions topics drawn with a picture above their text.
struct topic_picture {
  int16_t topic;
  int16_t picture;
};
constexpr topic_picture kTopicPictures[] = {{0, 165},  {3, 165},  {9, 167}, {12, 168},
                                            {13, 168}, {14, 197}, {30, 216}};

// The lists built when the window opens; -1 past the end.
int16_t g_spec_item_list[kSpecItems];
int16_t g_quest_list[kQuestListSize];
int16_t g_diary_list[kDiaryEntries];
int16_t g_spec_item_count = 0;
int16_t g_quest_count = 0;
int16_t g_diary_count = 0;

// Owned here. Null means not loaded, which is what makes the next drawing load it.
kit::KGraphic* g_topic_picture = nullptr;
// Without this, a picture that can't be loaded would be tried again on every drawing.
int16_t g_failed_topic_picture = -1;  // not tried again until the window opens again

// Names the same four pages as kTabs; a new tab needs a change in both places.
bool has_tabs(int16_t page) {
  return page == kNotebookJournalPage || page == kNotebookSpecialItemsPage ||
         page == kNotebookQuestsPage || page == kNotebookDiaryPage;
}

int16_t list_length(int16_t page) {
  switch (page) {
    // The Journal lists every slot, used or not, so a row's number is also its slot number. The
    // other party lists hold just the entries found at opening.
    case kNotebookJournalPage: return kJournalSlots;
    case kNotebookSpecialItemsPage: return g_spec_item_count;
    case kNotebookInstructionsPage: return kInstructionTopics;
    case kNotebookQuestsPage: return g_quest_count;
    case kNotebookDiaryPage: return g_diary_count;
    default: return 0;
  }
}

// List entry n of the page: a journal slot, a special item, a topic, a quest (or 1000 + job
// slot) or a diary slot; -1 past the end.
int16_t list_entry(int16_t page, int n) {
  // Rows below the end of a short list and a selection left over from a longer one both come out
  // as -1, which the text functions treat as nothing to show.
  if (n < 0 || n >= list_length(page)) return -1;
  switch (page) {
    case kNotebookSpecialItemsPage: return g_spec_item_list[n];
    case kNotebookQuestsPage: return g_quest_list[n];
    case kNotebookDiaryPage: return g_diary_list[n];
    default: return static_cast<int16_t>(n);
  }
}

bool journal_slot_used(int16_t slot) {
  return slot >= 0 && slot < kJournalSlots && g_journal[slot].slot != -1;
}

void topic_text(int16_t topic, int16_t line, char* out) {
  get_text_string(static_cast<int16_t>(topic / kTopicsPerLibrary + kFirstInstructionsLibrary),
                  static_cast<int16_t>(topic % kTopicsPerLibrary * kTopicStrings + line), out);
}

void quest_text(int16_t quest, int16_t line, char* out) {
  get_text_string(static_cast<int16_t>(quest / 200 + kFirstQuestLibrary),
                  static_cast<int16_t>(quest % 200 * 3 + line), out);
}

void row_text(int16_t page, int16_t entry, char* row) {
  row[0] = '\0';
  if (entry < 0) return;
  char text[kTextStringBytes] = "";
  switch (page) {
    case kNotebookJournalPage:
      if (journal_slot_used(entry)) std::snprintf(text, sizeof text, "%s", g_journal[entry].texts[0].c_str());
      break;
    case kNotebookSpecialItemsPage: {
      char name[kTextStringBytes];
      get_text_string(kSpecialItemsLibrary, entry, name);
      // The count appears from two upwards. The row is cut to 29 characters further down, so a
      // one-digit count such as " (3)" shows whole only after a name of up to 25 characters.
      if (g_party.spec_items[entry] >= 2)
        std::snprintf(text, sizeof text, "%.480s (%d)", name, g_party.spec_items[entry]);
      else
        std::snprintf(text, sizeof text, "%s", name);
      break;
    }
    case kNotebookInstructionsPage: topic_text(entry, 0, text); break;
    case kNotebookQuestsPage:
      // A job has no title of its own, so every job's row reads the same; its description appears
      // in the detail.
      if (entry >= kFirstJobEntry)
        std::snprintf(text, sizeof text, "%s", "Job Board Mission");
      else
        quest_text(entry, 0, text);
      break;
    case kNotebookDiaryPage:
      std::snprintf(text, sizeof text, "Day %d", g_party.diary_days[entry]);
      break;
    default: break;
  }
  // Every row keeps its first 29 characters.
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(kNotebookRowBytes - 1));
  std::memcpy(row, text, length);
  row[length] = '\0';
}

// Writes only the lines the entry has and clears nothing, so the caller must empty the buffer
// first. The library texts go straight into the lines with no size passed, which means
// kNotebookDetailBytes must not fall below kTextStringBytes.
void fill_detail(int16_t page, int16_t entry) {
  if (entry < 0) return;
  switch (page) {
    case kNotebookJournalPage:
      if (!journal_slot_used(entry)) return;
      for (int j = 0; j < kJournalTexts; ++j)
        std::snprintf(g_notebook_detail[j], kNotebookDetailBytes, "%s",
                      g_journal[entry].texts[j].c_str());
      return;
    case kNotebookSpecialItemsPage:
      get_text_string(kSpecialItemsLibrary, entry, g_notebook_detail[0]);
      // The library holds all the names first and then all the descriptions, so an item's
      // description is kSpecItems strings after its name.
      get_text_string(kSpecialItemsLibrary, static_cast<int16_t>(entry + kSpecItems),
                      g_notebook_detail[1]);
      return;
    case kNotebookInstructionsPage:
      for (int16_t j = 0; j < kNotebookDetailLines; ++j) topic_text(entry, j, g_notebook_detail[j]);
      return;
    case kNotebookQuestsPage:
      if (entry >= kFirstJobEntry) {
        int16_t pay = 0;
        describe_job(g_notebook_detail[0], pay, g_party.jobs[entry - kFirstJobEntry]);
        return;
      }
      for (int16_t j = 0; j < 3; ++j) quest_text(entry, j, g_notebook_detail[j]);
      return;
    case kNotebookDiaryPage:
      // The slot holds the number of a text in the diary library, while the row shows the day kept
      // for the same slot.
      get_text_string(kDiaryLibrary, g_party.diary_entries[entry], g_notebook_detail[0]);
      return;
    default: return;
  }
}

int16_t topic_picture_number(int16_t topic) {
  for (const topic_picture& t : kTopicPictures)
    if (t.topic == topic) return t.picture;
  return -1;
}

// The Instructions topic's picture at its own size at the top of the detail area; returns how
// far down the text starts.
int16_t draw_topic_picture(draw_origin origin) {
  // The selected index serves as the topic number, because the Instructions list runs straight
  // from 0 without gaps.
  const int16_t picture = topic_picture_number(g_notebook_selected);
  if (picture < 0) return kDetailRect.top;
  if (g_topic_picture == nullptr) {
    // A failed picture leaves the text at the top, just as for a topic that has none.
    if (picture == g_failed_topic_picture) return kDetailRect.top;
    if (!load_pict(g_topic_picture, picture)) {
      g_failed_topic_picture = picture;
      return kDetailRect.top;
    }
  }
  int16_t width = 0, height = 0;
  get_pict_size(g_topic_picture, width, height);
  draw_graphic_at(g_topic_picture, kBlitPlain, 0, origin, make_screen_rect(0, 0, height, width),
                  make_screen_rect(kDetailRect.top, kDetailRect.left, kDetailRect.top + height,
                                   kDetailRect.left + width));
  // Three pixels below the picture: one 100 high starts the text at 57 + 100 + 3 = 160.
  return static_cast<int16_t>(kDetailRect.top + height + 3);
}

// The text after its first two characters (a lead-in the detail lines drop).
const char* past_two(const char* text) { return text[0] == '\0' ? text : text[1] == '\0' ? text + 1 : text + 2; }

screen_rect detail_line_rect(int16_t y) {
  // The 48 pixels are only the room a line is given; the next line's place comes from the height
  // actually drawn.
  return make_screen_rect(y, kDetailRect.left, y + kDetailLineHeight, kDetailRect.right);
}

void draw_detail(draw_origin origin) {
  const bool instructions = g_notebook_page == kNotebookInstructionsPage;
  int16_t y = instructions ? draw_topic_picture(origin) : kDetailRect.top;
  const char* first = g_notebook_detail[0];
  // A leading space marks a two-character lead-in that isn't shown.
  if (first[0] == ' ') first = past_two(first);
  draw_text_in_rect_at(first, kTextWrapped, instructions ? int16_t{14} : int16_t{16}, 3, 2, 1,
                       origin, detail_line_rect(y));
  // A fixed step, whatever the first line's height. Outside the Instructions the second line
  // starts at 57 + 20 = 77, and if that one is 24 high the third starts at 77 + 24 + 6 = 107.
  y = static_cast<int16_t>(y + 20);
  for (int j = 1; j < kNotebookDetailLines; ++j) {
    const char* line = g_notebook_detail[j];
    if (instructions) {
      // In the Instructions an empty string is a deliberate 8-pixel gap; on the other pages it
      // takes no room at all.
      if (line[0] == '\0') {
        y = static_cast<int16_t>(y + 8);
        continue;
      }
      // A '$' makes the line a heading in size 14 and is dropped, along with a lead-in after it:
      // "$ aMoving" is drawn as "Moving".
      const bool heading = line[0] == '$';
      if (heading) {
        ++line;
        if (line[0] == ' ') line = past_two(line);
      }
      draw_text_in_rect_at(line, kTextWrapped, heading ? int16_t{14} : int16_t{12}, 3, 2, 1, origin,
                           detail_line_rect(y));
      y = static_cast<int16_t>(y + g_text_height + 4);
      continue;
    }
    if (line[0] == '\0') continue;
    draw_text_in_rect_at(line, kTextWrapped,
                         g_notebook_page == kNotebookJournalPage ? int16_t{10} : int16_t{12}, 3, 2,
                         1, origin, detail_line_rect(y));
    y = static_cast<int16_t>(y + g_text_height + 6);
  }
}

void draw_tabs(draw_origin origin) {
  for (const notebook_tab& tab : kTabs) {
    draw_outlined_text_at(kTextWrapped, 10, tab.label, tab.page == g_notebook_page ? 2 : 0, origin,
                          tab.label_rect);
    draw_graphic_at(g_picture_slots[kTabPicture], kBlitPlain, 0, origin, tab.icon_face,
                    tab.icon_rect);
  }
}

}  // namespace

bool is_notebook_list_page(int16_t page) {
  return has_tabs(page) || page == kNotebookInstructionsPage;
}

// Takes a snapshot of the party's records. A quest or item that changes while the window is open
// doesn't enter or leave the lists until they are built again, though the texts are read afresh at
// each refresh.
void build_notebook_lists() {
  g_failed_topic_picture = -1;
  g_spec_item_count = g_quest_count = g_diary_count = 0;
  for (int16_t& entry : g_spec_item_list) entry = -1;
  for (int16_t& entry : g_quest_list) entry = -1;
  for (int16_t& entry : g_diary_list) entry = -1;
  for (int16_t n = 0; n < kSpecItems; ++n)
    if (g_party.spec_items[n] > 0) g_spec_item_list[g_spec_item_count++] = n;
  // Jobs go in ahead of the quests. With jobs in slots 0 and 1 and quests 5, 20 and 105 active,
  // the list is 1000, 1001, 5, 105, 20.
  for (int16_t k = 0; k < kJobsHeld; ++k)
    if (g_party.jobs[k].kind > 0)
      g_quest_list[g_quest_count++] = static_cast<int16_t>(kFirstJobEntry + k);
  // The main story's quests first, then the quest boards', then the rest.
  constexpr int16_t kQuestRuns[][2] = {{0, 14}, {100, 120}, {15, 99}, {121, kQuests - 1}};
  // The four runs cover every quest once. The count is tested as well because jobs already take up
  // places in a list sized for the quests alone.
  for (const auto& run : kQuestRuns)
    for (int16_t q = run[0]; q <= run[1] && g_quest_count < kQuestListSize; ++q)
      if (g_party.quest_status[q] == 1 || g_party.quest_status[q] == 2)
        g_quest_list[g_quest_count++] = q;
  // A text number of 0 or less marks an empty diary slot.
  for (int16_t slot = 0; slot < kDiaryEntries; ++slot)
    if (g_party.diary_entries[slot] > 0) g_diary_list[g_diary_count++] = slot;
}

void refresh_notebook_page() {
  const int16_t page = g_notebook_page;
  if (!is_notebook_list_page(page)) return;
  // The new total is set before the position is applied again, and the position is read back
  // afterwards, so the rows follow whatever the scroll bar settled on.
  g_notebook_scroll_bar.total = list_length(page);
  set_scroll_position(g_notebook_scroll_bar, g_notebook_scroll_bar.position);
  const int16_t top = g_notebook_scroll_bar.position;
  for (int i = 0; i < kNotebookListRows; ++i) row_text(page, list_entry(page, top + i), g_notebook_rows[i]);
  // Needed because a short entry would otherwise leave the tail of a longer one beneath it.
  for (char* line : g_notebook_detail) line[0] = '\0';
  // The selection isn't moved to fit the list: entry 12 kept while changing to a list of five
  // gives an empty detail.
  fill_detail(page, list_entry(page, g_notebook_selected));
  // The selection may have changed, so the old topic's picture must go; the next drawing loads the
  // right one.
  free_instructions_picture();
}

void free_instructions_picture() {
  delete g_topic_picture;
  // Set to null so that a second call deletes nothing and drawing doesn't use a freed picture.
  g_topic_picture = nullptr;
}

void click_notebook_list_page(int16_t x, int16_t y) {
  for (int i = 0; i < kNotebookListRows; ++i) {
    // Tests the stored text, which is empty for an unused journal slot, so a row drawn as
    // "[Empty]" can't be selected.
    if (g_notebook_rows[i][0] == '\0' || !point_in_rect(x, y, g_notebook_list_rects[i])) continue;
    play_sound(kClickSound, 255);
    // Rows count from the scroll position: row 3 with the list scrolled by 5 selects entry 8.
    g_notebook_selected = static_cast<int16_t>(g_notebook_scroll_bar.position + i);
    refresh_notebook_page();
    return;
  }
  if (has_tabs(g_notebook_page)) {
    for (const notebook_tab& tab : kTabs) {
      if (!point_in_rect(x, y, tab.label_rect) && !point_in_rect(x, y, tab.icon_rect)) continue;
      play_sound(kClickSound, 255);
      g_notebook_page = tab.page;
      // The new page starts at the top of its list, while the selected index carries over.
      g_notebook_scroll_bar.position = 0;
      refresh_notebook_page();
      return;
    }
  }
  if (g_notebook_page == kNotebookJournalPage && journal_slot_used(g_notebook_selected) &&
      point_in_rect(x, y, kDeleteRect)) {
    play_sound(kClickSound, 255);
    // The slot is freed in place, so the other entries keep their numbers and the selection stays
    // where it is.
    free_journal_entry(g_journal[g_notebook_selected]);
    refresh_notebook_page();
  }
}

void draw_notebook_list_page(draw_origin origin) {
  draw_scroll_bar(g_notebook_scroll_bar);
  if (has_tabs(g_notebook_page)) draw_tabs(origin);
  const int16_t top = g_notebook_scroll_bar.position;
  for (int i = 0; i < kNotebookListRows; ++i) {
    const char* row = g_notebook_rows[i];
    if (row[0] == '\0' && g_notebook_page == kNotebookJournalPage) row = "[Empty]";
    // Compares list positions, so the highlight scrolls with its entry and disappears when that is
    // out of view.
    const bool selected = top + i == g_notebook_selected;
    draw_text_in_rect_at(row, kTextOneLine, 12, selected ? int16_t{15} : int16_t{3}, 2, 1, origin,
                         g_notebook_list_rects[i]);
  }
  draw_detail(origin);
  // The same condition as in the click handler, so the word shows exactly when it can be used.
  if (g_notebook_page == kNotebookJournalPage && journal_slot_used(g_notebook_selected))
    draw_text_in_rect_at("Delete", kTextWrapped, 24, 3, 2, 1, origin, kDeleteRect);
}

KEEP_SESSION_STATE(g_diary_list, g_quest_list, g_diary_count, g_quest_count, g_spec_item_list,
                   g_spec_item_count, g_notebook_detail, g_notebook_rows);
KEEP_LOADED_OWNED(g_topic_picture);
KEEP_LOADED_STATE(g_failed_topic_picture);
