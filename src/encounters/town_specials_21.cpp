// The specials of town 21, where the party hears how the story stands. Its numbered texts are
// in text library 56.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/story_events.h"
#include "world/party_record.h"
#include "world/zones.h"

using namespace terms;

namespace {

// Where the party will stand outdoors when it leaves by this exit.
void leave_to(int32_t x, int32_t y) {
  // The party's outdoor position and the section loader get the same x and y, so the map that is
  // loaded fits the spot where the party comes out.
  g_party.outdoor_loc = {x, y};
  load_outdoor_sections(x, y);
}

}  // namespace

bool town_specials_21(int16_t special) {
  switch (special) {
    case 1:
      mark_area();
      // A nonzero SDF 21,0 silences this message even if the party has not seen it yet.
      if (sdf(21, 0) == 0) message_once(24, 1, flag(21, 1));
      return true;
    case 2:
      mark_area();
      show_town_21_story_updates();
      return true;
    case 5:
      once_texts(56, 19, 99, flag(21, 5));
      // This call stands outside the once-only guard of the texts, so it runs again on every
      // visit.
      quest_received(1);
      return true;
    case 11:
      leave_to(68, 405);
      return true;
    case 12:
      leave_to(420, 472);
      return true;
    case 14:
    case 15:  // the thick books
      if (!ask_read_thick_book()) return true;
      // Both books share the refusal and the skill test: 5 gets message 27, 6 can read. Only then
      // does the special's number choose the book, 14 for spell 9 of school 1 and 15 for spell 8
      // of school 0.
      if (statistic(21) < 6) {
        message(27, 1);
      } else if (special == 14) {
        text(56, 11);
        study(1, 9, 3, 0);
      } else {
        text(56, 12);
        study(0, 8, 3, 0);
      }
      return true;
    case 17:  // the beds, made again at special 30
      if (sdf(21, 10) != 0) {
        // The flag is cleared before the offer and the result of the offer is ignored, so the beds
        // are used up whatever comes of it, until special 30 sets the flag to 1 again.
        set_sdf(21, 10, 0);
        offer_beds_rest(62, 5);
      }
      return true;
    case 18:
      if (sdf(308, 6) != 0) once_text(56, 6, flag(21, 18));
      return true;
    case 19:
      mark_area();
      // SDF 22,29, in the next town's row, marks this exchange as finished. While SDF 21,19 is 0,
      // texts 14 and 15 can repeat; once it is set, text 16 is shown a single time.
      if (sdf(22, 29) != 0) return true;
      if (sdf(21, 19) == 0) {
        texts(56, 14, 15);
      } else {
        text(56, 16);
        set_sdf(22, 29, 1);
      }
      return true;
    case 20:
      once_text(56, 24, flag(21, 20));
      return true;
    case 21:
      message_once(20, 1, flag(21, 21));
      return true;
    case 22:
      mark_area();
      text(56, 20);
      return true;
    case 23:
      message_once(22, 2, flag(21, 23));
      return true;
    case 25:
      message_once(29, 2, flag(21, 25));
      return true;
    case 30:
      set_sdf(21, 10, 1);
      return true;
    case 32:
    case 33:
      message(26, 1);
      return true;
  }
  return true;
}
