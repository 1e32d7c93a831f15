/*
 * Shows readable things as one or more windows, each built by show_page, which returns only when
 * the player has closed it. Changes to flags, quests and revealed places are made before the
 * window opens, so they already hold while the player reads. read_document picks among the
 * numbered documents, while books, maps and plaques have entry points of their own. Book texts
 * come from the plot library; the other texts are written out here.
 */
#include "encounters/documents.h"

#include <initializer_list>

#include "script/text_libraries.h"
#include "ui/encounter_window.h"
#include "world/char_queries.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kOkLabel = 1;
constexpr int16_t kPlotLibrary = 19;
// Each book owns two consecutive strings from here on: book 0 has 301 and 302, book 29 has 359 and
// 360.
constexpr int16_t kFirstBookText = 301;
constexpr int16_t kBooksReadRow = 304;
constexpr int16_t kNoPicture = -1;

// One page: the picture (kNoPicture for none), the lines from line 0 down, the OK label; returns
// when the player closes it. The window is cleared first, so a second page starts afresh.
void show_page(int16_t picture, std::initializer_list<const char*> lines) {
  clear_encounter_dialog();
  // Without a picture nothing is set, and the page relies on the clearing above to have removed an
  // earlier one.
  if (picture != kNoPicture) set_encounter_dialog_picture(picture);
  int16_t n = 0;
  for (const char* line : lines) set_encounter_dialog_text(line, n++);
  set_encounter_dialog_button_text(0, kOkLabel);
  // With a single button there is no choice to report, so the result is dropped.
  run_encounter_dialog(true);
}

// The place is used directly as an index, with no range check, so it must be a valid one; the
// callers here pass the constants 22 and 54.
void reveal_place(int16_t place) { g_party.town_visible[place] = 1; }

void read_troglodyte_story() {
  // Set before the first page, so the flag stands as soon as the story is opened, and setting it
  // again on a later reading changes nothing.
  store_sdf(28, 16, 1);
  show_page(kNoPicture,
            {"THE STORY OF THE TROGLODYTES",
             "We were dust once. Our bones lay under the stone for longer than any of us can "
             "count, and we did not dream. Then the Glowing Ones came down into the deep places "
             "with their cold light, and they called us back into flesh, one by one, until the "
             "caves were full of us again.",
             "They told us why. The humans of the surface had driven us into the dark and let "
             "us die there. Now we were to rise and take our vengeance on them, and we were "
             "glad to hear it, for we remembered the dark very well."});
  // Opens only after the first page has been closed, because show_page waits for the player; the
  // text continues from there.
  show_page(kNoPicture,
            {"But the Glowing Ones woke others too. They called up the giants, our enemies "
             "since before the first sun, and set them in the castle across the mountain from "
             "our own. Between the two castles they cut a long tunnel, so that we would meet.",
             "We met. The war went on until the Glowing Ones tired of it. They sealed the tunnel "
             "with the Great Barrier, a wall of light that neither we nor the giants can cross, "
             "and then they went away.",
             "So we wait. The barrier will fall one day, as all things fall. When it does, the "
             "giants will learn what we have learned in the waiting."});
}

void read_morkavi_letter() {
  // Called on every reading, as no flag guards it, unlike the quest call in read_crude_map.
  toggle_quest(66, 1);
  show_page(kNoPicture,
            {"Outsider -",
             "You have come far into our lands, so you are strong or lucky. I have a use for "
             "either. A shaman of our enemies has made his nest below us. Slay him.",
             "Do not come back to this hall to bargain. My warriors have been told that the next "
             "outsider who walks in here uninvited will not walk out again. I do not repeat "
             "myself.",
             "If you refuse, go back the way you came and do not return.",
             "If you accept, look for the loose stone in the east wall of the lower hall. Behind "
             "it is a door that only a true warrior would think to search for. It is the way."});
  show_page(kNoPicture,
            {"Past the door the passage bends twice to the south. The shaman's cell is at its "
             "end. When he is dead, take the same passage back out.",
             "Do not linger in the cell and do not touch what he keeps there. His servants will "
             "come when they feel him die, and you will want to be gone before they arrive. The "
             "door closes behind you when you leave.",
             "Do this and you will have my favour. Fail and I will not grieve for you.",
             "- Morkavi, High King of the True People"});
}

}  // namespace

void read_book(int16_t book) {
  store_sdf(kBooksReadRow, book, 1);  // outside 0..29 it logs the range error and stores nothing
  // Book 18 raises this flag in addition to its own read flag at 304,18.
  if (book == 18) store_sdf(158, 13, 1);
  // A text the window refuses (empty, or too long for a line) leaves its line empty.
  char first[kTextStringBytes], second[kTextStringBytes];
  // Book 4 gives strings 309 and 310. The number is not checked here, so a book outside the range
  // still asks for the strings its number works out to.
  get_text_string(kPlotLibrary, static_cast<int16_t>(kFirstBookText + 2 * book), first);
  get_text_string(kPlotLibrary, static_cast<int16_t>(kFirstBookText + 2 * book + 1), second);
  show_page(kNoPicture, {"You crack open the book and flip through it ...", first, second});
}

// This map, like the camps and roach maps, only shows its window and leaves the party record
// untouched.
void read_north_map() {
  show_page(512, {"This is a simple map of the northern half of Fort Landing. On the back, it "
                  "says, 'Pick up your supplies and come see me as soon as possible. - "
                  "Thessalor.'"});
}

void read_camps_map() {
  show_page(511, {"This simple map shows the route to two hostile encampments in Upper Quellan, "
                  "not far from Fort Landing. To reach Upper Quellan, leave Fort Landing to the "
                  "south."});
}

void read_crude_map() {
  reveal_place(22);
  // This test must come before the store below, which sets the same flag; the other way round the
  // quest and the experience would never be given.
  if (get_sdf(46, 12) == 0) {
    toggle_quest(108, 3);
    award_party_xp(150, 4, 1);
  }
  // Stored on every reading, which is harmless: once the flag is 1, the block above is skipped.
  store_sdf(46, 12, 1);
  show_page(513, {"The paper bears a simple, crude map."});
}

void read_roach_map() {
  show_page(515, {"You find a board protruding from the trash heaps. A roach has scrawled a crude "
                  "map on it in charcoal."});
}

void read_metal_plaque(int16_t plaque) {
  // Plaque 0 shows picture 517 and plaque 3 shows 520; the text is the same for each plaque.
  show_page(static_cast<int16_t>(517 + plaque),
            {"You find a metal plaque on the wall. A design has been etched into it."});
}

void read_document(int16_t document) {
  switch (document) {
    case 0:
      read_troglodyte_story();
      break;
    case 1:
      read_morkavi_letter();
      break;
    case 2:
      show_page(510, {"This is a crude map with a lot of handwritten notes."});
      break;
    case 3:
      show_page(kNoPicture,
                {"This piece of paper was a map, but the moisture in the hole smeared and ruined "
                 "it. Only these words remain: _East of Eagle rock 24 steps, square of stones. "
                 "From center, 15 steps due north. Metal in cairn._"});
      break;
    case 4:
      // Revealed before the window opens, so the closing line of its text, that the party can now
      // find the place, is already true when it is read.
      reveal_place(54);
      show_page(516,
                {"On this podium, you find a collections of papers and maps, stolen by the "
                 "giants.",
                 "One of them indicates a tunnel. The entrance is on the otherside of the "
                 "mountains to the east. It leads to a point between the giants and the "
                 "troglodytes. You will now be able to find it."});
      break;
    default:
      // An empty list sets no lines, which leaves the cleared window with its OK label.
      show_page(kNoPicture, {});
      break;
  }
}
