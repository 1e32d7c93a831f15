// The outdoor spots of sections 72-89, the two southern rows of the map (text libraries 87 and
// 88).
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/outdoor_spot_rows.h"
#include "encounters/party_actions.h"
#include "shell/settings.h"
#include "world/inventory.h"
#include "world/utilities.h"

using namespace terms;

namespace {

constexpr passage_spot kPassages[] = {
    {74, 30, 111, 389}, {74, 31, 113, 393}, {79, 30, 340, 391}, {80, 30, 422, 413},
    {84, 30, 163, 447}, {85, 30, 210, 436}, {88, 30, 377, 476}, {88, 31, 366, 441},
    {88, 32, 362, 443}, {89, 30, 401, 477}, {89, 31, 407, 454},
};

constexpr ambush_spot kAmbushes[] = {
    {72, 2, 87, 39, 0, 4},   {73, 4, 87, 30, 0, 4},   {73, 5, 87, 33, 0, 5},
    {75, 3, 87, 70, 0, 4},   {76, 2, 87, 76, 0, 5},   {77, 2, 87, 102, 0, 6},
    {77, 3, 87, 103, 0, 5},  {77, 4, 87, 104, 0, 4},  {79, 2, 87, 5, 0, 5},
    {82, 1, 88, 32, 0, 4},   {82, 2, 88, 32, 0, 5},   {84, 5, 88, 62, 0, -1},
    {86, 2, 88, 67, 0, -1},  {87, 1, 88, 78, 0, 4},   {87, 2, 88, 78, 0, 5},
};

constexpr find_spot kFinds[] = {
    {72, 1, 10, 1, {.item = 83}},  {80, 2, 28, 2, {.item = 115}}, {83, 2, 49, 1, {.item = 223}},
    {88, 2, 10, 1, {.item = 126}}, {89, 1, 10, 2, {.item = 64}},
};

constexpr stone_circle_spot kStoneCircles[] = {
    {74, 1, 1},
};

constexpr bridge_spot kBridges[] = {
    {79, 20, 375, 389},
    {79, 21, 375, 393},
};

// No challenge rows are named here, so that member keeps its default and sections 72-89 supply
// none.
constexpr spot_tables kRows{.passages = kPassages,
                            .ambushes = kAmbushes,
                            .finds = kFinds,
                            .stone_circles = kStoneCircles,
                            .bridges = kBridges};

// A ferry or boat ride: dialog P (k) [a, b]; on 2 the fare is paid (a free ride has price 0),
// the crossing is told by a log line or a numbered text, and the party lands on (x, y).
struct ride_spot {
  int16_t section;
  int16_t code;
  spot_dialog asked;
  // A price of 0 skips the payment test in run_ride altogether, which is why the free rows can
  // leave too_poor as nullptr; a row with a price needs a message there.
  int16_t price;
  const char* too_poor;  // logged with too_poor_kind when the fare cannot be paid
  int16_t too_poor_kind;
  const char* crossing;  // logged with crossing_kind; nullptr: text 88:crossing_text instead
  int16_t crossing_kind;
  // Read only when crossing is nullptr, as in the two rows of section 85, which show text 71; the
  // other rows leave it at 0.
  int16_t crossing_text;
  int16_t x;
  int16_t y;
};

constexpr const char* kShortRide = "Ride Ferry: You take a short boat ride.";
constexpr const char* kToIsland = "Boat Ride: You cross over to the next island.";
constexpr const char* kFerryTooPoor = "Ride Ferry: You don't have enough money.";
constexpr const char* kTakeFerryTooPoor = "Take Ferry: You don't have the money.";
constexpr const char* kBoatTooPoor = "Take Boat Ride: You don't have enough money.";

// Each row is one landing, and the way back is a row of its own with its own price: special 11 of
// section 78 costs 10, while special 12 is free.
constexpr ride_spot kRides[] = {
    {78, 11, {31, 1, 2, 23}, 10, kFerryTooPoor, 1, kShortRide, 2, 0, 312, 426},
    {78, 12, {37, 1, 2, 46}, 0, nullptr, 0, kShortRide, 2, 0, 315, 419},
    {85, 11, {37, 1, 40, 23}, 10, kTakeFerryTooPoor, 0, nullptr, 0, 71, 228, 446},
    {85, 12, {37, 1, 40, 23}, 10, kTakeFerryTooPoor, 0, nullptr, 0, 71, 227, 453},
    {86, 14, {16, 1, 2, 46}, 0, nullptr, 0, kToIsland, 0, 0, 266, 443},
    {86, 15, {16, 1, 2, 46}, 0, nullptr, 0, kToIsland, 0, 0, 255, 459},
    {86, 20, {10, 1, 2, 23}, 10, kBoatTooPoor, 0, kToIsland, 0, 0, 269, 456},
    {86, 21, {10, 1, 2, 23}, 10, kBoatTooPoor, 0, kToIsland, 0, 0, 259, 448},
    {87, 14, {16, 1, 2, 46}, 0, nullptr, 0, kToIsland, 0, 0, 312, 451},
    {87, 15, {16, 1, 2, 46}, 0, nullptr, 0, kToIsland, 0, 0, 306, 440},
    {87, 20, {10, 1, 2, 23}, 10, kBoatTooPoor, 0, kToIsland, 0, 0, 311, 443},
    {87, 21, {10, 1, 2, 23}, 10, kBoatTooPoor, 0, kToIsland, 0, 0, 303, 454},
};

bool run_ride(int16_t section, int16_t code) {
  for (const ride_spot& ride : kRides) {
    if (ride.section != section || ride.code != code) continue;
    // True means that the spot was a ride, not that the party crossed. Declining and lacking the
    // fare return it too, so the dispatcher does not go on to its switch.
    if (ask(ride.asked) != 2) return true;
    // The fare is settled before the crossing is told and the party moved, so a failed payment
    // leaves the party where it stands.
    if (ride.price > 0 && !pay(ride.price)) {
      log_text(ride.too_poor, ride.too_poor_kind);
      return true;
    }
    if (ride.crossing != nullptr) {
      log_text(ride.crossing, ride.crossing_kind);
    } else {
      text(88, ride.crossing_text);
    }
    move_to(ride.x, ride.y);
    return true;
  }
  return false;
}

// Section 72, special 3: the hermit who wants item 561 back (quest 26).
void hermit_of_the_pass() {
  // SDF 272,11 marks the quest as done and is tested first; SDF 272,12 only records that he has
  // been met and selects the shorter dialog.
  if (sdf(272, 11) != 0) {
    move_to(42, 390);
    text(87, 49);
    text(87, 48);
    return;
  }
  if (dialog(16, 1, 54, 53) == 1) return;
  int16_t answer;
  if (sdf(272, 12) != 0) {
    answer = dialog(28, 2, 54, 53);
  } else {
    answer = dialog(22, 5, 54, 53);
    // The meeting is recorded and the quest given before the answer is looked at, so turning him
    // down here still leaves quest 26 open.
    set_sdf(272, 12, 1);
    quest_received(26);
  }
  if (answer == 1) {
    text(87, 50);
    move_to(42, 390);
  } else if (find_party_item(561, false, true)) {
    set_sdf(272, 11, 1);
    quest_completed(26);
    xp(200, 8);
    texts(87, 47, 48);
  } else {
    texts(87, 42, 43);
    status_to_members(43, 1, 1);
  }
}

// Section 75, special 4: Hessik's shop; the first meeting takes two dialogs, later ones one.
void hessiks_alchemy() {
  // Before the first meeting the answer starts as 0, which is not 2 and so leads into the
  // introduction below; afterwards a 2 here goes straight to the shop.
  int16_t answer = sdf(275, 12) != 0 ? dialog(19, 1, 2, 28) : 0;
  if (answer != 2) {
    answer = dialog(16, 1, 2, 142);
    if (answer != 2) return;
    if (sdf(275, 12) == 0) {
      answer = dialog(22, 3, 2, 28);
      // Recorded whatever the second answer was. Leaving at the dialog before it returns earlier
      // and keeps the first meeting unplayed.
      set_sdf(275, 12, 1);
    }
  }
  if (answer != 2) {
    text(87, 71);
    return;
  }
  // This message waits until SDF 82,11 is set and is then given once, with SDF 275,13 as its mark.
  if (sdf(275, 13) == 0 && sdf(82, 11) != 0) {
    message(26, 1);
    set_sdf(275, 13, 1);
  }
  // SDF 273,13 lowers the shop's second argument: 0 passes 3, and 1 passes 2.
  shop(18, static_cast<int16_t>(3 - sdf(273, 13)), "Hessik's Alchemy",
       "Hessik is trying to create new sorts of potions, with limited success. Happily, he has "
       "more supplies than he needs.");
}

// Section 76, special 3: the Kethrim village gate, by the village's mood in SDF 276,9 until the
// party has fought its way in (SDF 276,11).
void kethrim_gate() {
  if (sdf(276, 11) != 0) {
    if (dialog(60, 2, 2, 4) == 2) {
      group(6);
      set_sdf(276, 3, 1);
      set_sdf(276, 11, 1);
    } else {
      move_to(232, 419);
    }
    return;
  }
  const int16_t mood = sdf(276, 9);
  // Mood 1 is what answering 2 at the dialog below leaves behind: the next visit sets SDF 276,3
  // and does not move the party back.
  if (mood == 1) {
    message(26, 2);
    text(87, 83);
    set_sdf(276, 3, 1);
    return;
  }
  if (mood == 2) {
    message(26, 2);
    // After the other answer the mood is 2, and kethri() decides on every visit whether the party
    // may stay or is put back at (232, 419).
    if (kethri()) {
      text(87, 82);
      set_sdf(276, 3, 1);
    } else {
      text(87, 81);
      move_to(232, 419);
    }
    return;
  }
  if (mood > 2) message(26, 2);
  if (dialog(32, 3, 84, 83) == 2) {
    text(87, 79);
    group(4);
    set_sdf(276, 9, 1);
  } else {
    text(87, 80);
    set_sdf(276, 9, 2);
  }
  // Either answer ends the first visit back at (232, 419); the stored mood takes effect only when
  // the party returns.
  move_to(232, 419);
}

// Section 83, specials 11, 12 and 14: the farms close for good from their day on (each says so
// once, in its own byte of SDF 283). True when the farm is closed.
bool farm_closed(int16_t column, int16_t closing_day) {
  // For special 11, column 14 and day 35: before that day the byte is 0 and the result is false.
  // The first visit from then on shows text 53 and sets the byte, and later visits return true
  // silently.
  if (day(closing_day, 0) && sdf(283, column) == 0) {
    text(88, 53);
    set_sdf(283, column, 1);
    return true;
  }
  return sdf(283, column) != 0;
}

void friendly_farmhouse() {
  // SDF 283,17 is set after the first visit to the shop, so from then on only the second dialog is
  // asked. Declining either one leaves the byte as it was.
  if (sdf(283, 17) == 0 && dialog(55, 1, 2, 12) != 2) return;
  if (dialog(61, 2, 2, 53) != 2) return;
  shop(20, 1, "Friendly Farmhouse",
       "You are taken into a root cellar full of food. After living in Quellan for years, your "
       "mouth immediately starts to water.");
  set_sdf(283, 17, 1);
}

// Section 84, special 2: the hill dwellers let in only those the story allows (SDF 307,3).
void hill_dwellers() {
  if (dialog(16, 1, 2, 12) != 2) return;
  // While SDF 307,3 is 0 the party is moved away before the meeting can be recorded in SDF 284,12,
  // so the longer first dialog is kept for the visit on which it is let in.
  if (sdf(307, 3) == 0) {
    move_to(163, 446);
    text(88, 58);
    return;
  }
  int16_t answer;
  if (sdf(284, 12) != 0) {
    answer = dialog(26, 1, 2, 28);
  } else {
    answer = dialog(22, 3, 2, 28);
    set_sdf(284, 12, 1);
  }
  if (answer == 2) {
    shop(21, 4, "Hill dwellers",
         "The locals are filthy, crude, and smelly, but they make good booze and surprisingly "
         "effective folk remedies.");
  } else {
    text(88, 59);
  }
}

// Section 85, special 1: the crossroads guard, friendly (SDF 285,12) or sent off (SDF 285,13)
// after the first talk.
void crossroads_guard() {
  // Once either byte is set, only the short talk remains: dialog 39 for a friendly guard, 40 for
  // one sent off, and in both cases a 2 brings group 4.
  if (sdf(285, 12) != 0 || sdf(285, 13) != 0) {
    if (dialog(sdf(285, 12) != 0 ? 39 : 40, 1, 46, 4) == 2) {
      once_text(88, 11);
      group(4);
    }
    return;
  }
  if (dialog(25, 3, 46, 4) == 2) {
    once_text(88, 11);
    // The second question is asked only if the first was not answered with 2, and its answer
    // decides which of the two bytes is set.
    group(4);
  } else if (dialog(31, 3, 154, 169) == 2) {
    set_sdf(285, 12, 1);
    texts(88, 69, 70);
    group(5);
  } else {
    set_sdf(285, 13, 1);
  }
}

}  // namespace

void outdoor_spots_72(int16_t section, int16_t code) {
  // The tables are tried first, then the rides, and the switch sees only what neither has claimed.
  if (run_spot_row(kRows, section, code) || run_ride(section, code)) return;
  switch (section * 100 + code) {
    case 7203:
      hermit_of_the_pass();
      return;
    case 7204:
      if (find(32, 3, {.coins = 600})) {
        once_texts(87, 44, 45, flag(272, 7));
        group(5);
      }
      return;

    case 7301:
      // The herb patches all pass 300 but each has a second number of its own, 0 here and 1 at
      // section 88, special 3, which yields the same item 289. The herb is given only when
      // herb_patch returns true.
      if (herb_patch(300, 0, 28, 10, 1, 289)) give(289, 2);
      return;
    case 7302:
      once_text(87, 29);
      award_medal(0);
      return;
    case 7303:
      add_diary_entry(3);
      message(16, 4);
      message(20, 3);
      set_sdf(308, 9, 1);
      set_sdf(273, 3, 20);
      if (mean_level() < 3) message(35, 3);
      return;

    case 7402:
      // SDF 123,9 is tested first, so before it is set find does not run and special item 38 stays
      // available for a later visit.
      if (sdf(123, 9) != 0 && find(18, 1, {.special_item = 38}, flag(274, 11))) {
        once_text(87, 62, flag(274, 8));
        group(4);
        set_sdf(274, 2, 1);
      }
      return;

    case 7501:
      // Special 11 of this section sets the byte that lets the party pass. Without it the party is
      // always moved to (148, 418), and a nature lore of 8 only spares it the damage of 10 to 30.
      if (sdf(275, 11) != 0) {
        set_sdf(275, 1, 1);
        text(87, 67);
        return;
      }
      if (nature_lore() >= 8) {
        text(87, 66);
      } else {
        text(87, 65);
        damage_whole_party(static_cast<int16_t>(10 + get_ran(1, 0, 20)), 0);
      }
      move_to(148, 418);
      return;
    case 7502:
      if (dialog(10, 1, 2, 141) == 2) {
        texts(87, 68, 69);
        coins(1000);
        set_sdf(275, 2, 1);
      }
      return;
    case 7504:
      hessiks_alchemy();
      return;
    case 7511:
      set_sdf(275, 11, 1);
      set_sdf(275, 20, 1);
      return;

    case 7601:
      if (nature_lore() < 7) {
        text(87, 105);
      } else if (herb_patch(300, 6, 84, 50, 1, 292)) {
        give(292);
      }
      return;
    case 7603:
      kethrim_gate();
      return;
    case 7611:
      // Both village shops, here and at special 12, open only while SDF 276,11 is 0; the test
      // comes first so that no dialog appears otherwise.
      if (sdf(276, 11) == 0 && dialog(38, 1, 2, 28) == 2)
        shop(62, 5, "Rare Herbs",
             "This aromatic cavern has a small brazier and bubbling pot in the center. Shelves on "
             "the walls are covered with dried and fresh herbs.");
      return;
    case 7612:
      if (sdf(276, 11) == 0 && dialog(44, 1, 2, 28) == 2)
        shop(63, 3, "Kethrim Weaponry",
             "This forge is full of all sorts of tools, ore, and fine iron weapons.");
      return;

    case 7701:
      find(22, 2, {.item = 561});
      // This reads the spot's byte after the find and ignores what find returned.
      if (sdf(277, 1) != 0) text(87, 101);
      return;

    case 7814:
      if (sdf(278, 11) == 0) {
        message(25, 2);
        set_sdf(278, 11, 1);
      }
      return;

    case 7901:
      // SDF 279,9 is also the flag handed to once_text below, so the talk that brings group 4
      // moves the spot on to its find for later visits.
      if (sdf(279, 9) != 0) {
        if (sdf(279, 9) == 1) text(87, 8);
        find(16, 2, {.item = 368, .coins = 250});
      } else if (dialog(10, 2, 2, 4) == 1) {
        text(87, 3);
      } else {
        once_text(87, 4, flag(279, 9));
        group(4);
      }
      return;
    case 7903:
      if (find(22, 1, {.item = 119, .coins = 125})) {
        once_text(87, 10, flag(279, 8));
        group(6);
      }
      return;
    case 7911:
      once_text(87, 9, flag(279, 11));
      return;

    case 8001:
      if (sdf(308, 7) == 0) {
        if (show_special_dialog(the_flag(), 22, 3, 7, 83, 0, -1) == 2) {
          group(4);
        } else {
          text(88, 28);
        }
      }
      // Set in every case, including when SDF 308,7 had already suppressed the dialog.
      set_sdf(280, 1, 1);
      return;
    case 8011:
      if (dialog(10, 1, 54, 53) != 2) return;
      // Reputation is checked between the greeting and the shop dialog: 39 gets only a message, 40
      // is enough to be asked in.
      if (party_reputation() < 40) {
        message(40, 2);
      } else if (dialog(16, 2, 2, 28) == 2) {
        shop(3, 5, "Ashgrove's Potions",
             "Ashgrove is a master alchemist, one of the finest in Quellan. Few have the ability "
             "to make potions of such strength and purity.");
      } else {
        text(88, 27);
      }
      return;
    case 8014:
      message(34, 2);
      return;
    case 8015:
      set_sdf(280, 10, 1);
      return;

    case 8101:
      if (dialog(22, 1, 54, 53) != 2) return;
      // The text and the status are given once; SDF 281,11 turns later visits into a plain
      // message.
      if (sdf(281, 11) != 0) {
        message(12, 1);
      } else {
        set_sdf(281, 11, 20);
        text(88, 39);
        status_to_members(43, 2, 1);
      }
      return;
    case 8102:
      if (dialog(10, 1, 54, 53) == 2) {
        text(88, 42);
        if (sdf(307, 3) != 0) message(14, 1);
      }
      return;
    case 8103: {
      if (dialog(10, 1, 54, 53) != 2) return;
      int16_t answer;
      if (sdf(281, 14) != 0) {
        answer = dialog(24, 2, 54, 53);
      } else {
        answer = dialog(16, 4, 54, 53);
        // The introduction counts as heard even if the party then declines the shop.
        set_sdf(281, 14, 1);
      }
      if (answer == 2)
        shop(22, 0, "Remote iron mine.",
             "This mine is very dusty, warm and dark. It reminds you a lot of home, Quellan.");
      return;
    }
    case 8104:
      if (dialog(28, 1, 84, 83) == 2) {
        once_text(88, 44);
        group(4);
        // SDF 281,5 is set only when group 4 is called, whereas SDF 281,4 below is set after
        // either answer.
        set_sdf(281, 5, 1);
      } else {
        text(88, 43);
      }
      set_sdf(281, 4, 1);
      return;

    case 8301:
      if (dialog(46, 1, 2, 50) == 2) {
        text(88, 49);
        group(4);
        set_sdf(283, 1, 1);
      }
      return;
    case 8303:
      message_once(65, 4);
      return;
    case 8311:
      // farm_closed must come first: it shows the closing text itself, and its true result keeps
      // the dialog from being asked. Specials 12 and 14 rely on the same order.
      if (!farm_closed(14, 35) && dialog(55, 2, 2, 12) == 2) texts(88, 50, 51);
      return;
    case 8312:
      if (!farm_closed(16, 25)) friendly_farmhouse();
      return;
    case 8314:
      if (!farm_closed(15, 15) && dialog(55, 1, 2, 12) == 2) text(88, 52);
      return;

    case 8401:
      // Agreeing to pay with fewer than 50 coins ends as answering 2 does, with group 4; exactly
      // 50 is enough.
      if (dialog(10, 2, 23, 4) == 2 || party_coins() < 50) {
        once_text(88, 55);
        group(4);
      } else {
        coins(-50);
        text(88, 54);
      }
      return;
    case 8402:
      hill_dwellers();
      return;
    case 8411:
      if (!revealed(22)) texts(88, 85, 86);
      return;

    case 8501:
      crossroads_guard();
      return;
    case 8502:
      // The first accepted visit sets SDF 285,14, moves the party and calls group 6; item 550 can
      // be found only on a later one.
      if (sdf(285, 14) != 0) {
        find(48, 1, {.item = 550});
      } else if (dialog(42, 3, 2, 12) == 2) {
        message(46, 1);
        set_sdf(285, 14, 1);
        move_to(235, 437);
        group(6);
      }
      return;

    case 8601:
      // The herbs are reached only after group 4 has been faced once. Later visits need a nature
      // lore of 10, and a lower one gets just the message.
      if (sdf(286, 9) == 0) {
        if (dialog(21, 3, 2, 4) == 2) {
          move_to(264, 468);
          group(4);
          set_sdf(286, 9, 1);
        }
      } else if (nature_lore() < 10) {
        message(30, 1);
      } else if (herb_patch(300, 5, 66, 28, 1, 293)) {
        give(293);
      }
      return;

    case 8703:
      if (sdf(79, 9) != 0) {
        once_texts(88, 75, 76);
        group(6);
      }
      return;

    case 8801:
      if (dialog(22, 1, 54, 53) == 2) {
        message(12, 1);
        group(4);
        set_sdf(288, 1, 1);
      }
      return;
    case 8803:
      if (herb_patch(300, 1, 18, 16, 1, 289)) give(289);
      return;
    case 8804:
      once_texts(88, 21, 22);
      // The two groups are called one after the other, each with its own position.
      group_at(5, 364, 475);
      group_at(6, 370, 473);
      return;

    case 8902:
      if (find(15, 2, {.special_item = 14})) message(18, 1);
      return;
    case 8903:
      // The same byte silences the dialog at section 80, special 1. While it is 0, either answer
      // here sets SDF 289,3, but answering 1 forgoes the experience.
      if (sdf(308, 7) != 0) return;
      if (dialog(22, 1, 2, 22) == 1) {
        text(88, 4);
      } else {
        xp(66, 1);
        texts(88, 2, 3);
      }
      set_sdf(289, 3, 1);
      return;
  }
}
