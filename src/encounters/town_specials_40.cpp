// The specials of towns 40 to 43: a travel station, a button that ends the game, a scout sent
// ahead through a portal, rewards and spell books. Their numbered texts are in text library 60.
#include "encounters/case_tables.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "encounters/town_steps.h"
#include "shell/sound.h"
#include "world/inventory.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/utilities.h"
#include "world/zones.h"

using namespace terms;

namespace {

constexpr int16_t kJourneySound = 189;

// The station's eastern road runs while the story holds it open and the portal of town 49 is
// not yet found.
bool east_road_open() {
  return sdf(308, 6) != 0 && sdf(49, 11) == 0;
}

void to_town_134() {
  // Position and sections change together before the town is entered. ride() leaves both alone.
  g_party.outdoor_loc = {381, 291};
  play_sound(kJourneySound, 255);
  load_outdoor_sections(381, 291);
  enter_town_at(134, 31, 29, 0);
}

void ride(int16_t town, int32_t x, int32_t y, int16_t entrance) {
  texts(60, 10, 11);
  play_sound(kJourneySound, 255);
  enter_town_at(town, x, y, entrance);
}

// The travel station: where it sends the party follows the story.
void travel_station() {
  const int16_t line = sdf(308, 5) != 0 ? 57 : east_road_open() ? 53 : 51;
  if (dialog(line, 1, 2, 160) != 2) return;
  // Stages 1 and 2 lead to town 25 whatever the state of the eastern road; stages 0 and 3 to 5 ask
  // about it. A stage above 5 does nothing after the question.
  switch (sdf(308, 5)) {
    case 0:
      // The open road wins over the four story flags below, so a party with any of them set still
      // goes to town 134 first.
      if (east_road_open())
        to_town_134();
      else if (sdf(307, 3) != 0 || sdf(307, 5) != 0 || sdf(307, 8) != 0 || sdf(308, 0) != 0)
        ride(24, 31, 38, 0);
      else
        texts(60, 8, 9);
      return;
    case 1:
    case 2:
      ride(25, 3, 32, 1);
      return;
    case 3:
    case 4:
    case 5:
      if (east_road_open())
        to_town_134();
      else
        texts(60, 6, 7);
      return;
    default:
      return;
  }
}

// The lecterns of town 41: a spell for a party that holds enough of special item 64.
void lectern(int16_t needed, int16_t spell) {
  if (dialog(26, 1, 54, 53) != 2) return;
  // The items are compared, not spent. With two of special item 64, the lectern of special 11
  // (needs 1) teaches, while that of special 18 (needs 3) refuses.
  if (special_item_count(64) < needed) {
    message(38, 2);
  } else {
    text(60, 36);
    study(0, spell, 3, 12);
  }
}

}  // namespace

bool town_specials_40(int16_t special) {
  switch (special) {
    case 1:  // the button that ends it all
      // Here 1 is the answer that acts, unlike the other questions of this town, where 2 does.
      // Anything else only shows text 3.
      if (dialog(20, 1, 17, 16) == 1) {
        play_sound(165, 255);
        texts(60, 4, 5);
        remove_whole_party();
      } else {
        text(60, 3);
      }
      return true;
    case 2:
      travel_station();
      return true;
    case 6:
      message_once(82, 2);
      return true;
    case 7:
      message_once(67, 2);
      return true;
    case 9:
      message_once(22, 1);
      return true;
    case 14:
    case 15:
    case 16:
      if (dialog(26, 1, 2, 118) != 2) return true;
      if (special == 14) {
        message(32, 5);
      } else if (special == 15) {
        message(38, 5);
      } else {
        // Seven lines in two parts: 44 to 47, then 48 to 50.
        message(44, 4);
        message(48, 3);
      }
      return true;
    case 17:
      if (dialog(59, 1, 2, 87) == 2) message(61, 1);
      return true;
    case 18:
      mark_area();
      offer_beds_rest(18, 25);
      return true;
    case 19:
      if (!ask_read_scroll_shelves()) return true;
      // Looking at the shelves writes only 1, so looking again does not open the study by itself.
      // A value of 2 or more is never lowered, because that branch writes nothing.
      if (sdf(40, 11) >= 2) {
        message(65, 1);
        study(0, 1, 3, 5);
      } else {
        message(63, 1);
        set_sdf(40, 11, 1);
      }
      return true;
    case 21:
      message(24, 1);
      return true;
  }
  return true;
}

bool town_specials_41(int16_t special) {
  switch (special) {
    case 1:
      // SDF 41,7 is set by the vision of town 36. Each state has its own flag, so a party that saw
      // the texts before the vision still gets the message after it.
      if (sdf(41, 7) != 0)
        message_once(43, 2, flag(41, 26));
      else
        once_texts(60, 43, 44, flag(41, 27));
      return true;
    case 2:
      if (sdf(41, 2) != 0) return true;
      // Set at once, so the group is called up a single time.
      set_sdf(41, 2, 20);
      message(20, 4);
      hidden_group(2);
      return true;
    case 3:
      mark_area();
      if (sdf(41, 7) == 0) text(60, 46);
      return true;
    case 4:
      if (sdf(41, 4) != 0) return true;
      set_sdf(41, 4, 20);
      text(60, 47);
      hidden_group(1);
      return true;
    case 5:
      if (sdf(41, 7) != 0) message_once(28, 2);
      return true;
    case 8:
      message_once(28, 2);
      return true;
    case 9:
      mark_area();
      if (sdf(41, 9) == 0) text(60, 39);
      return true;
    case 11:
      lectern(1, 14);
      return true;
    case 12:
      text(60, 40);
      play_sound(153, 255);
      // No flag guards this, so the party is hurt each time it sets the special off.
      damage_whole_party(get_ran(5, 1, 5), 1);
      return true;
    case 14:
      // The scout sent to (48, 49) here is called back by special 16.
      if (dialog(32, 1, 54, 53) == 2) send_scout(48, 49);
      return true;
    case 16:
      if (ask_enter_portal()) call_scout_back(35, 42);
      return true;
    case 17:
      if (sdf(41, 7) == 0) once_texts(60, 37, 38);
      return true;
    case 18:
      lectern(3, 15);
      return true;
    case 19:
      message(41, 1);
      return true;
  }
  return true;
}

bool town_specials_42(int16_t special) {
  switch (special) {
    case 4:  // the reward chosen earlier
      // Text 51 serves two cases: no reward chosen yet, and reward already collected.
      if (sdf(42, 3) != 0 && sdf(42, 4) == 0) {
        // The reward is chosen but SDF 42,16 is not set yet; nothing is shown and the choice is
        // kept.
        if (sdf(42, 16) == 0) return true;
        switch (sdf(42, 3)) {
          case 1:
            text(60, 52);
            special_item(33);
            // The collected mark is set inside each reward's case, so a choice outside 1 to 3
            // gives nothing and is not marked as collected.
            set_sdf(42, 4, 20);
            break;
          case 2:
            text(60, 53);
            special_item(34);
            set_sdf(42, 4, 20);
            break;
          case 3:
            text(60, 54);
            reward_give(475);
            set_sdf(42, 4, 20);
            break;
          default:
            break;
        }
      } else {
        text(60, 51);
      }
      return true;
    case 5:
      // Terrain 0 at (22, 21) means the wall is already open. The opening below therefore guards
      // itself against a second run.
      if (sdf(42, 0) == 0 || get_terrain_at(22, 21) == 0) return true;
      set_sdf(42, 9, 1);
      text(60, 55);
      terrain(22, 21, 0);
      return true;
    case 7:
      if (sdf(42, 17) == 2)
        find(25, 1, {.item = 536});
      else
        message(23, 1);
      return true;
    case 19:
      if (sdf(42, 19) != 0) return true;
      set_sdf(42, 19, 1);
      message(28, 3);
      return true;
  }
  return true;
}

bool town_specials_43(int16_t special) {
  switch (special) {
    case 1:
      if (sdf(43, 1) != 0) return true;
      set_sdf(43, 1, 20);
      text(60, 57);
      hidden_group(1);
      return true;
    case 2:
      mark_area();
      // The texts follow only when offer_beds_rest() returns false; special 18 of town 40 ignores
      // that result.
      if (!offer_beds_rest(54, 18)) texts(60, 61, 62);
      return true;
    case 3:
      once_texts(60, 58, 59);
      return true;
  }
  return true;
}
