// The outdoor spots of sections 54-71, map rows 6 and 7 (text libraries 85, 86 and 87).
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/outdoor_spot_rows.h"
#include "world/party_record.h"
#include "world/utilities.h"

using namespace terms;

namespace {

// Every row in these tables begins with the section and the special's code, so {58, 30, 229, 330}
// belongs to special 30 of section 58.
constexpr passage_spot kPassages[] = {
    {58, 30, 229, 330}, {58, 31, 219, 290}, {58, 32, 226, 293}, {59, 30, 247, 303},
    {59, 31, 255, 298}, {61, 30, 341, 304}, {61, 31, 340, 308}, {66, 30, 146, 375},
    {67, 30, 234, 379}, {68, 30, 268, 347}, {70, 30, 359, 363}, {70, 31, 338, 357},
};

constexpr ambush_spot kAmbushes[] = {
    {54, 1, 85, 7, 8, 5},  {54, 2, 85, 7, 8, 6},  {54, 3, 85, 7, 8, 7},  {55, 2, 85, 13, 0, 5},
    {58, 1, 85, 26, 0, 4}, {60, 5, 86, 43, 0, 4}, {60, 6, 86, 43, 0, 4}, {60, 7, 86, 43, 0, 4},
    {63, 1, 86, 24, 0, 4}, {66, 4, 86, 11, 0, 6}, {67, 2, 86, 34, 0, 4}, {71, 3, 87, 21, 0, 6},
    {71, 4, 87, 22, 0, 5}, {71, 5, 87, 23, 0, 4},
};

constexpr find_spot kFinds[] = {
    {55, 4, 22, 1, {.item = 143}},  {57, 1, 22, 2, {.item = 467}}, {58, 3, 16, 1, {.item = 242}},
    {60, 1, 41, 1, {.item = 579}},  {60, 2, 41, 1, {.item = 579}}, {60, 3, 41, 1, {.item = 579}},
    {60, 4, 41, 1, {.item = 579}},  {60, 8, 41, 1, {.item = 579}}, {67, 3, 22, 1, {.item = 186}},
    {69, 3, 10, 1, {.item = 179}},  {70, 1, 16, 2, {.item = 139, .coins = 220}},
};

constexpr challenge_spot kChallenges[] = {
    {68, 2, {13, 1, 2, 148}, 86, 38, 4},
};

constexpr stone_circle_spot kStoneCircles[] = {
    {56, 1, 1},
    {69, 1, 20},
};

constexpr bridge_spot kBridges[] = {
    {70, 20, 354, 357}, {70, 21, 350, 357}, {70, 22, 369, 356},
    {70, 23, 369, 352}, {70, 24, 365, 366}, {70, 25, 365, 370},
};

// A spot listed in one of these tables is settled by run_spot_row before the switch below is
// reached, so a special needs either a row or a case; a case for a listed pair would not run.
constexpr spot_tables kRows{.passages = kPassages,
                            .ambushes = kAmbushes,
                            .finds = kFinds,
                            .challenges = kChallenges,
                            .stone_circles = kStoneCircles,
                            .bridges = kBridges};

// The wandering merchant of sections 57 and 58; SDF 257,11 marks that the party has traded with
// him. True when it did now.
bool wandering_merchant(int16_t first_meeting, int16_t later_meeting) {
  // SDF 257,11 is shared by both sections: a trade in section 57 also makes him greet the party
  // with the later dialog in section 58. Declining returns before the byte is set, so the first
  // meeting can be played again.
  if (dialog(sdf(257, 11) != 0 ? later_meeting : first_meeting, 1, 2, 28) != 2) return false;
  shop(73, 4, "Wandering Merchant",
       "This is a traveling merchant, bent under the weight of a huge pack. It is filled with an "
       "amazing variety of stuff.");
  set_sdf(257, 11, 1);
  return true;
}

// Section 65, specials 3 and 4: a courier between the two spots. SDF 265,8 is the package
// carried, SDF 265,9 the runs so far; a package goes from the spot of the count's parity to the
// other one.
void courier(int16_t code) {
  if (dialog(22, 1, 7, 41) != 2) return;
  const int16_t runs = sdf(265, 9);
  // With no runs yet the even spot, special 4, hands out the package. Taking it raises the count
  // to 1, so special 3 now has the turn and is where it must be delivered. That spot keeps the
  // turn afterwards and can hand out the next package.
  const bool this_spots_turn = runs % 2 == code % 2;
  if (sdf(265, 8) != 0) {
    if (!this_spots_turn) {
      text(86, 18);
      return;
    }
    // The count already includes the run being delivered: the first pays 1 * 10 + 30 = 40 coins,
    // the sixth 6 * 10 + 30 = 90.
    coins(static_cast<int16_t>(runs * 10 + 30));
    set_sdf(265, 8, 0);
    if (runs < 6) {
      text(86, code == 3 ? 19 : 20);
    } else {
      quest_completed(31);
      texts(86, 21, 22);
      // Storing 100 puts the count past the limit of 50 tested below, so no further package is
      // offered once the quest is completed.
      set_sdf(265, 9, 100);
      xp(200, 10);
    }
    return;
  }
  if (!this_spots_turn || runs >= 50) {
    text(86, 18);
    return;
  }
  // Both bytes must change together, because the carried mark selects the delivery branch while
  // the count decides which spot accepts the package and what it pays.
  if ((code == 3 ? dialog(40, 1, 54, 53) : dialog(34, 2, 54, 53)) == 2) {
    add_sdf(265, 8);
    add_sdf(265, 9);
    text(86, 23);
    quest_received(31);
  }
}

// Section 66, specials 3 and 5: the toll bridge; near is the side of the spot the party stepped
// on, far the other.
void toll_bridge(int16_t code) {
  if (sdf(266, 3) != 0) return;
  // The two specials mirror each other: from special 3, refusing leaves the party at y 366 and
  // paying 30 takes it to 371; from special 5 it is the other way round.
  const int16_t near_y = code == 3 ? 366 : 371;
  const int16_t far_y = code == 3 ? 371 : 366;
  switch (dialog(16, 2, 2, 23, 4)) {
    case 1:
      move_to(156, near_y);
      return;
    case 2:
      if (pay(30)) {
        move_to(156, far_y);
        text(86, 10);
      } else {
        log_text("You don't have the money. You are pushed back.", 2);
        move_to(156, near_y);
      }
      return;
    case 3:
      status_to_members(3, 5);
      status_to_members(1, 5);
      // Both ends of the bridge test this byte on entry, so after this answer neither asks for the
      // toll again.
      set_sdf(266, 3, 1);
      once_text(86, 6);
      group(4);
      return;
  }
}

// Section 68, special 1: digging for gold until the vein's guardian wakes.
void gold_vein() {
  if (dialog(17, 1, 2, 141) != 2 || dialog(23, 1, 2, 3) != 2) return;
  log_text("You found some gold ore.", 2);
  // The gold is paid before the guardian is checked, so the dig that wakes it still earns its 100
  // coins.
  coins(100);
  add_sdf(268, 11);
  // The digs so far are compared with a draw from 1 to 20, so the risk grows with each one: the
  // fifth dig wakes the guardian on a draw of 5 or less, and the twentieth cannot escape it.
  if (sdf(268, 11) < get_ran(1, 1, 20)) {
    text(86, 42);
    return;
  }
  text(86, 37);
  set_sdf(268, 11, 20);
  set_sdf(268, 1, 1);
  group(5);
}

void dunstrels_hut() {
  shop(116, 5, "Dunstrel's Hut",
       "This messy hut smells of burned chemicals. The owner, amazingly, has some mandrake that "
       "he is willing to sell.");
}

// Section 70, special 2: the haunted ford; four crossings bring the same band, the fifth its
// leaders, after which the ford is quiet.
void haunted_ford() {
  const int16_t crossings = sdf(270, 11);
  if (crossings > 4) {
    text(87, 13);
    set_sdf(270, 2, 1);
    return;
  }
  // Clearing the flag that once_text is given lets a text be shown at every crossing instead of
  // only at the first.
  set_sdf(270, 8, 0);
  // Counts 0 and 1 show text 12, and 2 to 4 show text 94; group 5 comes for counts 0 to 3 and
  // group 6 for count 4.
  once_text(87, crossings > 1 ? 94 : 12, flag(270, 8));
  group(crossings < 4 ? 5 : 6);
  set_sdf(270, 11, static_cast<uint8_t>(crossings + 1));
  move_to(345, 381);
}

}  // namespace

void outdoor_spots_54(int16_t section, int16_t code) {
  if (run_spot_row(kRows, section, code)) return;
  // The key joins both numbers, so 5404 is section 54, special 4. This keeps pairs apart as long
  // as codes stay below 100; a pair with no case does nothing.
  switch (section * 100 + code) {
    case 5404:
      if (find(10, 2, {.item = 84})) text(85, 9);
      return;
    case 5411:
    case 5412:
      if (dialog(16, 2, 2, 12) != 2) return;
      // The day is tested before the special item, so from then on text 4 appears even if the
      // party holds item 40. Otherwise the gift is 256 plus a draw from 0 to 2, one of items 256
      // to 258.
      if (day(code == 11 ? 87 : 89, 1)) {
        text(85, 4);
      } else if (special_item_count(40) < 1) {
        text(85, 5);
      } else {
        give(static_cast<int16_t>(256 + get_ran(1, 0, 2)));
        text(85, 6);
      }
      return;

    case 5501:
      // The spot reacts only while SDF 255,9 is 1; declining stores 3, which silences it.
      if (sdf(255, 9) != 1) return;
      if (dialog(10, 2, 154, 4) == 2) {
        once_text(85, 18);
        group(4);
      } else {
        message(13, 1);
        set_sdf(255, 9, 3);
        set_sdf(255, 1, 1);
      }
      return;
    case 5503:
      if (find(16, 1, {.item = 99})) {
        once_text(85, 17, flag(255, 11));
        group(6);
      }
      return;

    case 5702:
      if (dialog(16, 1, 2, 28) != 2) return;
      if (party_coins() > 9) {
        change_coins(-10, 0);
        give(250);
        give(257);
      } else {
        log_text("You don't have the gold.", 0);
      }
      return;
    // SDF 257,9 is his offset from special 14, and the other three spots stay silent. A trade at
    // 16 stores 15 % 4 = 3, which puts him at 17; a trade there stores 16 % 4 = 0. Without a trade
    // he stays where he is.
    case 5714:
    case 5715:
    case 5716:
    case 5717:
      // He moves on to the next spot after each trade: 15, 16, 17, then 14 again.
      if (code == sdf(257, 9) + 14 && wandering_merchant(10, 13))
        set_sdf(257, 9, static_cast<uint8_t>((code - 1) % 4));
      return;

    case 5802:
      if (dialog(10, 3, 2, 142) == 2) {
        if (special_item_count(42) != 0) {
          text(85, 28);
        } else {
          text(85, 27);
          group(5);
        }
        set_sdf(258, 2, 20);
      } else {
        move_to(230, 299);
      }
      return;
    case 5811:
      set_sdf(258, 2, 20);
      return;
    case 5814:
    case 5815:
      // He is absent for one of the eleven possible draws. The result of the meeting is ignored
      // because SDF 257,9 moves him only among the spots of section 57.
      if (get_ran(1, 0, 10) == 5) return;
      wandering_merchant(18, 20);
      return;

    case 5901:
      if (statistic(27) < 3) {
        message(15, 1);
      } else {
        find(13, 1, {.item = 532});
      }
      return;
    case 5902:
      // The find takes a second visit: the first only calls group 4 and sets SDF 259,9, and
      // declining leaves that stage open.
      if (sdf(259, 9) != 0) {
        find(23, 1, {.item = 103, .coins = 300});
      } else if (dialog(17, 1, 2, 4) == 2) {
        group(4);
        set_sdf(259, 9, 1);
      }
      return;

    case 6009:
      if (dialog(53, 1, 7, 3) == 2) {
        give(4, 8);
        once_text(86, 45);
        group(5);
      }
      return;
    case 6011:
      if (dialog(59, 1, 54, 53) == 2) {
        move_to(320, 318);
        terrain(320, 319, 0);
      }
      return;
    case 6012:
      if (dialog(47, 1, 2, 22) == 2) {
        text(86, 44);
        move_to(324, 319);
        terrain(326, 314, 328);
      }
      return;

    case 6401:
      if (statistic(27) < 3) {
        message(10, 2);
      } else {
        message(10, 1);
        if (find(13, 1, {.item = 463})) text(86, 1);
      }
      return;

    case 6501:
      if (dialog(10, 1, 2, 51) == 2) {
        message(12, 2);
        set_sdf(265, 1, 1);
        give(262, 10);
        give(296, 2);
      }
      return;
    case 6502:
      if (dialog(16, 1, 2, 4) == 2) {
        group(4);
      } else {
        message(18, 1);
      }
      // Set after either answer, unlike special 1, which marks its byte only when accepted.
      set_sdf(265, 2, 20);
      return;
    case 6503:
    case 6504:
      courier(code);
      return;

    case 6601:
      // The extra give follows only a successful find, which brings the party a second item 117.
      if (find(10, 1, {.item = 117})) give(117);
      return;
    case 6602:
      switch (dialog(22, 2, 2, 12, 4)) {
        case 3:
          status_to_members(5, 5);
          status_to_members(3, 5);
          status_to_members(7, 5);
          once_text(86, 6);
          group(7);
          return;
        case 1:
          text(86, 8);
          move_to(150, 362);
          return;
        case 2:
          text(86, 7);
          move_to(150, 362);
          return;
      }
      return;
    case 6603:
    case 6605:
      toll_bridge(code);
      return;

    case 6701:
      if (dialog(25, 1, 2, 3) == 2) {
        text(86, 36);
        give(296, 2);
        coins(300);
        set_sdf(267, 1, 20);
      }
      return;

    case 6801:
      gold_vein();
      return;
    case 6803:
      if (dialog(29, 1, 2, 4) == 2) group(6);
      set_sdf(268, 3, 20);
      return;

    case 6902:
      if (sdf(269, 11) != 0) {
        if (dialog(22, 1, 2, 28) == 2) dunstrels_hut();
      } else if (dialog(16, 3, 2, 28) == 2) {
        // SDF 269,11 is set only once the party has gone in, so declining keeps the longer first
        // dialog for the next visit.
        dunstrels_hut();
        set_sdf(269, 11, 1);
      }
      return;

    case 7002:
      haunted_ford();
      return;
    case 7003:
      if (find(22, 1, {.item = 397})) {
        once_text(87, 14, flag(270, 9));
        group_at(4, 364, 339);
      }
      return;
    case 7011:
      if (dialog(10, 1, 2, 27) != 2) return;
      // Rewritten at every drink, even when special item 62 is already held; only the item itself
      // is withheld from a party that has it.
      set_sdf(300, 28, 200);
      if (special_item_count(62) < 1) {
        special_item(62);
        text(87, 15);
      } else {
        log_text("Fountain: You already have this blessing for a while.", 2);
      }
      return;

    case 7101:
      // The experience, the text and group 7 all depend on find returning true, so they come with
      // the item and the 1000 coins.
      if (find(10, 3, {.item = 70, .coins = 1000}, flag(271, 11))) {
        xp(100, 1);
        once_text(87, 19);
        group(7);
      }
      return;
    case 7102:
      if (nature_lore() < 6) {
        message(31, 1);
      } else if (herb_patch(300, 3, 20, 34, 1, 290)) {
        give(290);
      }
      return;
  }
}
