// What follows a won battle against a wandering group: the account of the fight and the spoils.
// (The flight from encounter 1550 is settled by the frame itself.)
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/group_meeting_rows.h"

using namespace terms;

namespace {

// Rows that show one thing and do nothing more: message P (k) in kAccounts, text L:N in
// kStories.
struct shown_row {
  // Both ends belong to the range, so a row for a single encounter gives its number twice.
  int16_t first;
  int16_t last;
  int16_t a;  // P or L
  int16_t b;  // k or N
};
// Encounter 113 falls in the range 112 to 114 and shows message(24, 1). row_for stops at the first
// row that holds the number, so ranges must not overlap. An encounter belongs here only if the
// message is all that follows; a reward or a flag needs a case in after_by_case.
constexpr shown_row kAccounts[] = {
    {52, 52, 45, 1},      {112, 114, 24, 1},    {202, 205, 35, 1},    {363, 363, 41, 1},
    {452, 452, 36, 2},    {812, 813, 52, 1},    {851, 851, 18, 1},    {1000, 1000, 29, 1},
    {1004, 1004, 24, 2},  {1006, 1006, 21, 1},  {1232, 1232, 26, 1},  {1841, 1841, 12, 1},
    {1870, 1871, 18, 2},  {2000, 2000, 25, 2},  {2002, 2002, 39, 1},  {2003, 2003, 26, 1},
    {2004, 2004, 18, 3},  {2009, 2009, 26, 1},
};

// Kept apart from kAccounts because the two numbers go to text instead of message: 841 lies in 840
// to 841 and shows text(88, 64).
constexpr shown_row kStories[] = {
    {450, 450, 84, 20},   {451, 451, 84, 21},   {630, 630, 86, 64},   {840, 841, 88, 64},
    {1001, 1001, 87, 6},  {1080, 1080, 80, 52}, {1093, 1093, 80, 28}, {1170, 1170, 81, 39},
    {1280, 1280, 82, 17}, {1630, 1630, 86, 25}, {1661, 1661, 86, 14}, {1710, 1711, 87, 27},
    {1740, 1740, 87, 63}, {1840, 1840, 88, 63},
};

// Handles the aftermaths that a shown_row cannot express: rewards, flags, conditions or several
// texts. A number without a case passes through the switch and nothing happens.
void after_by_case(int16_t e) {
  switch (e) {
    case 50: case 51: message(51, 1); reputation(-1); coins(500); return;
    case 180: text(81, 4); coins(1000); return;
    case 181: message(43, 1); give(247); return;
    case 240: message(19, 1); set_sdf(224, 11, 1); return;
    case 270: message(32, 1); give(294); return;
    case 271: text(82, 4); set_sdf(158, 12, 1); return;
    case 281: message(46, 1); special_item(66); return;
    case 302: message(63, 1); give(439, 3); return;
    case 321: message(36, 1); give(225, 2); return;
    case 464: message(18, 1); give(222, 3); return;
    case 492: text(84, 46); give(48); coins(150); return;
    case 600: set_sdf(260, 11, 2); message(31, 1); return;
    case 601: set_sdf(260, 12, 2); message(31, 1); return;
    case 610: case 611: case 612: case 613: case 614: case 615: case 616: case 617:
      // The eight encounters share flag 261,10, so the text follows the first of these victories
      // and the later ones pass silently.
      if (sdf(261, 10) == 0) { set_sdf(261, 10, 1); text(86, 30); }
      return;
    case 640: message(17, 2); give(80); coins(800); return;
    case 662: message(44, 1); give(290, 2); return;
    case 714: message(28, 2); coins(300); give(99); return;
    case 782: message(22, 1); give(178); return;
    case 794: message(46, 1); give(64); return;
    case 835: message(38, 1); coins(120); return;
    case 880: message(36, 1); coins(80); give(220); give(120); give(313); return;
    case 894: message(52, 1); coins(80); return;
    case 1007: message(20, 1); coins(2000); reputation(-3); return;
    case 1008: message(20, 1); coins(2000); give(534); give(295); give(242); return;
    case 1009: message(40, 1); coins(400); set_sdf(276, 12, 1); return;
    case 1090: case 1091: text(80, 58); give(435, 3); give(284); give(285); return;
    case 1092: text(80, 32); give(435, 3); give(355); return;
    case 1150: text(81, 17); xp(66, 24); return;
    case 1241: message(41, 2); set_sdf(224, 12, 1); return;
    case 1330: text(83, 42); reputation(1); return;
    case 1400: text(84, 36); xp(100, 18); reputation(1); return;
    case 1401: text(84, 40); give(238); quest_completed(70); xp(100, 18); return;
    case 1410: text(84, 43); coins(250); give(485); return;
    // A victory leaves 2 in 255,9, while run_encounter_special stores 3 there for this encounter
    // in mode 2, so the value tells the two outcomes apart.
    case 1550: text(85, 12); set_sdf(255, 9, 2); return;
    case 1650: text(86, 17); give(229); return;
    case 1663: text(86, 15); coins(800); give(100); give(177); return;
    case 1680: text(86, 39); coins(350); give(388); return;
    case 1721: text(87, 46); give(336); return;
    case 1800: text(88, 29); xp(200, 3); return;
    case 1810: text(88, 45); set_sdf(120, 11, 1); return;
    case 1820: message(30, 1); give(578, 3); give(294); return;
    case 1821: message(30, 1); give(578, 3); return;
    case 1830: coins(200); text(88, 48); return;
    case 1850: text(88, 72); coins(1000); give(39); return;
    case 1851: texts(88, 73, 74); give(39); return;
    case 1860: message(25, 1); coins(500); give(187); return;
    case 1872: message(21, 1); set_sdf(78, 11, 1); return;
    case 2001:
      message(53, 2);
      if (statistic(21) >= 10) { message(55, 1); give(438); }  // statistic 21: mechanics
      return;
    // 2006 and 2007 share the message and the flag and differ in the value they leave, 1 or 2.
    case 2006: message(56, 1); set_sdf(206, 9, 1); return;
    case 2007: message(56, 1); set_sdf(206, 9, 2); return;
    // Flag 205,14 makes encounters 50 and 51 attack at once in their meeting, even if they were
    // paid before.
    case 2008: message(63, 2); set_sdf(205, 14, 1); special_item(66); return;
    case 2010: message(38, 1); coins(250); return;
    case 2011: case 2012: message(30, 1); reputation(-2); return;
    case 2013: message(14, 1); give(4); give(6); return;
    // Changes a flag and shows the player nothing.
    case 2020: set_sdf(266, 3, 2); return;
    case 2044: message(24, 1); give(438); return;
  }
}

}  // namespace

// Runs inside the case_scope opened by run_encounter_special, after that caller has dealt with the
// group's guard flag. It is also called for groups numbered -1 or 0, which no row or case holds,
// so they have no aftermath.
void group_after_battle(int16_t e) {
  // The row type is named because an array argument cannot be deduced as a std::span; with the
  // type given, it converts.
  if (const shown_row* row = row_for<shown_row>(e, kAccounts)) {
    message(row->a, row->b);
    return;
  }
  if (const shown_row* row = row_for<shown_row>(e, kStories)) {
    text(row->a, row->b);
    return;
  }
  // Reached only when neither table has the number, so a case for an encounter listed in a table
  // would never run.
  after_by_case(e);
}
