/*
 * Runs two kinds of work for the party: fixed quests from boards 0 to 4 and random, timed jobs
 * from dispatcher boards, which start at 10. The daily update ages the jobs in hand and rerolls
 * offers; listing a board then fills g_job_board_offers with entry codes, and accepting a code
 * starts a quest or copies an offer into one of the party's job slots. Talking to the right
 * personality later pays out through try_job_deliveries. The state lives in g_party and in
 * stuff-done flags, and a job kind below 1 marks an empty slot throughout.
 */
#include "encounters/jobs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "rules/char_placement.h"
#include "script/text_libraries.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "ui/screen_overlays.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/session_state.h"

// Holds a quest number for a fixed quest, or 1000 * board + slot for a job: slot 3 of board 12 is
// 12003. Entries are packed from the front and -1 fills the rest.
int16_t g_job_board_offers[kJobBoardOffers] = {-1, -1, -1, -1};

namespace {

constexpr int16_t kJobTextLibrary = 24;
constexpr int16_t kQuestRewardTextLibrary = 21;
constexpr int16_t kDestinations = 40;
constexpr int16_t kDispatchers = kJobBoards;
constexpr int16_t kFirstDispatcherBoard = 10;
// One column per dispatcher in this row counts the days until it gives work again; 0 means it is
// not angry.
constexpr int16_t kAngerRow = 295;
constexpr int16_t kAngerDays = 30;
constexpr int16_t kStatJobsDone = 19;
constexpr int16_t kCaptionRadius = 2;
constexpr int16_t kDeliverySound = 38;

struct place {
  int16_t x;
  int16_t y;
};
// Outdoor sections of the destinations 0..39, then of dispatchers 0..5.
constexpr place kJobPlaces[kDestinations + kDispatchers] = {
    {2, 9}, {2, 9}, {1, 9}, {0, 9}, {0, 9}, {2, 8}, {1, 6}, {2, 7}, {0, 6}, {2, 5},
    {0, 7}, {1, 6}, {0, 6}, {0, 6}, {3, 7}, {2, 6}, {4, 7}, {4, 9}, {5, 8}, {6, 9},
    {5, 9}, {6, 6}, {6, 6}, {3, 6}, {3, 6}, {3, 4}, {3, 4}, {3, 4}, {1, 4}, {0, 3},
    {2, 3}, {6, 1}, {6, 1}, {3, 2}, {3, 2}, {6, 2}, {6, 2}, {0, 0}, {0, 0}, {0, 0},
    {2, 9}, {0, 6}, {3, 6}, {3, 4}, {6, 2}, {0, 0},
};
// The personality that takes a delivery to each destination; -1: the destination is unused.
constexpr int16_t kJobRecipients[kDestinations] = {
    14,   1,    2400, 2420, 2440, 2460, 2620, 2520, 2540, 2640, 1900, 2600, 80,   88,
    2761, 2762, 2780, 2800, 2822, 2860, 2841, 2960, 2980, 160,  171,  241,  250,  254,
    3140, 3161, 3120, 3260, 3262, 3420, 3421, 323,  329,  -1,   -1,   -1};
// The pick is uniform over the positions, so 107 and 212, which stand here twice, come up twice as
// often as the others. The table can grow freely because its size is taken from the array.
constexpr int16_t kJobCreatureTypes[] = {224, 171, 83,  250, 251, 254, 180, 104, 106, 138,
                                         164, 107, 255, 109, 111, 243, 179, 212, 173, 141,
                                         142, 212, 226, 107, 105, 161, 178, 242};
constexpr int16_t kJobItemTypes[] = {191, 192, 201, 213, 289, 290, 291, 292, 261, 262,
                                     281, 564, 435, 377, 220, 221, 478, 479, 480, 481,
                                     405, 578, 269, 417, 429, 577, 494, 570, 571, 572,
                                     573, 11,  25,  214, 353, 259, 222, 223, 224};

// The quests a board offers, in list order; a pair offers its second quest once the first is
// done.
struct board_offer {
  int16_t first;
  int16_t then;  // -1 none
};
// The row is the board number. Each pair adds at most one entry, so four pairs fit the four places
// of g_job_board_offers.
constexpr board_offer kBoardOffers[5][4] = {
    {{200, 201}, {202, -1}, {203, -1}, {204, 205}},
    {{206, -1}, {207, 208}, {209, 210}, {211, -1}},
    {{212, -1}, {213, -1}, {214, -1}, {215, -1}},
    {{216, -1}, {217, 218}, {219, 220}, {221, -1}},
    {{222, 223}, {224, -1}, {225, 226}, {227, -1}},
};

// One reward step of a quest hand-over.
enum class give : int16_t { none, coins, item, xp, reputation, spec_item_down, take_items };
struct reward {
  give what;
  int16_t a;  // coins, item type, XP amount, special item, item type taken
  int16_t b;  // XP level, count taken
};
// A quest a person rewards when its status is 2 and the condition holds: a stuff-done flag set
// (row >= 0), a special item held, or carried items; `unless` names a quest whose hand-over in
// the same start rules this one out.
struct hand_over {
  int16_t personality;
  int16_t quest;
  int16_t flag_row, flag_column;  // -1: no flag
  int16_t spec_item;              // -1: none
  int16_t carried_item, carried_count;  // -1: none
  int16_t unless;
  // Places left out of a row become give::none with zeros, because none is the first enumerator;
  // give_rewards runs over all ten and skips those.
  reward rewards[10];
};

// Builders that keep the rows below short. The 1 in R() is for show, since give_rewards adds a
// fixed 1 and does not read it.
constexpr reward C(int16_t n) { return {give::coins, n, 0}; }
constexpr reward I(int16_t t) { return {give::item, t, 0}; }
constexpr reward X(int16_t n, int16_t l) { return {give::xp, n, l}; }
constexpr reward R() { return {give::reputation, 1, 0}; }
constexpr reward S(int16_t s) { return {give::spec_item_down, s, 0}; }
constexpr reward T(int16_t t, int16_t n) { return {give::take_items, t, n}; }

// The order of rows matters for `unless`, which sees only quests handed over earlier in the same
// pass. Quest 221 must stand before 222: with both ready, 3260 pays for 221 now and for 222 at the
// next talk.
constexpr hand_over kHandOvers[] = {
    {1, 203, 82, 11, -1, -1, 0, -1, {C(300), I(237), X(200, 6), R()}},
    {2, 205, 89, 11, -1, -1, 0, -1, {C(400), I(485), X(200, 15), R()}},
    {6, 204, -1, 0, 56, -1, 0, -1, {I(98), S(56), X(200, 5)}},
    {80, 209, 93, 12, -1, -1, 0, -1, {I(241), I(242), I(243), X(200, 12), R()}},
    {81, 207, 95, 12, -1, -1, 0, -1, {C(250), X(100, 10)}},
    {81, 208, 94, 12, -1, -1, 0, -1, {C(350), X(200, 12), I(498)}},
    {82, 211, 96, 11, -1, -1, 0, -1, {C(200), I(138), X(200, 12), R()}},
    {83, 202, -1, 0, 57, -1, 0, -1, {I(48), S(57), X(200, 7), R()}},
    {100, 201, -1, 0, -1, -1, 0, -1, {C(500), X(100, 9)}},
    {100, 210, 88, 12, -1, -1, 0, 201, {X(200, 14), R(), I(534)}},
    {160, 213, -1, 0, -1, 572, 3, -1, {T(572, 3), C(400), X(200, 14)}},
    {161, 206, -1, 0, -1, -1, 0, -1, {C(250), X(100, 11)}},
    {167, 212, -1, 0, -1, 497, 1, -1, {T(497, 1), I(226), I(229), X(200, 14)}},
    {178, 214, 147, 15, -1, -1, 0, -1, {I(324), X(200, 14), R()}},
    {249, 216, 248, 3, -1, -1, 0, -1, {I(228), X(200, 18), C(300), R()}},
    {250, 215, -1, 0, -1, -1, 0, -1, {C(250), X(10, 1)}},
    {253, 219, 155, 11, -1, -1, 0, -1, {X(200, 18), C(400)}},
    {253, 220, 260, 9, -1, -1, 0, -1, {X(200, 20), I(340), R()}},
    {256, 217, 152, 17, -1, -1, 0, -1, {X(200, 18), C(200), I(235)}},
    {256, 218, 153, 11, -1, -1, 0, -1, {X(200, 20), I(343), R()}},
    {326, 225, 165, 18, -1, -1, 0, -1, {X(200, 24), C(500), R()}},
    {326, 226, 166, 11, -1, -1, 0, -1, {X(200, 24), I(474), R()}},
    {328, 224, 57, 11, -1, -1, 0, -1,
     {X(100, 23), I(289), I(290), I(291), I(292), I(293), I(294), I(295), I(296)}},
    {339, 227, 205, 16, -1, -1, 0, -1, {X(100, 24), I(229), I(225), I(225)}},
    {1700, 200, -1, 0, -1, -1, 0, -1, {C(250), X(100, 3)}},
    {3260, 221, -1, 0, -1, -1, 0, -1, {X(50, 23), C(100)}},
    {3260, 222, -1, 0, -1, -1, 0, 221, {X(50, 23), C(200)}},
    {3460, 223, -1, 0, -1, -1, 0, -1, {X(50, 25), C(200)}},
};

// Gives 0 to n - 1, so n must be above zero.
int16_t roll(int16_t n) { return static_cast<int16_t>(kit::rand_classic() % n); }

// Straight-line distance in outdoor sections, cut to a whole number. From dispatcher 0 at 2, 9 to
// destination 8 at 0, 6 it is the root of 13, so 3. Both a shared section and an index out of
// range give 0, which roll_offer turns into no job.
int16_t job_distance(const job_record& job) {
  if (job.destination < 0 || job.destination >= kDestinations || job.dispatcher < 0 ||
      job.dispatcher >= kDispatchers)
    return 0;
  const place& from = kJobPlaces[kDestinations + job.dispatcher];
  const place& to = kJobPlaces[job.destination];
  const int dx = to.x - from.x, dy = to.y - from.y;
  return static_cast<int16_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// The pay is worked out from kind and distance whenever it is needed and is not stored in the job,
// so the sum on the board and the sum paid agree. A job of kind 3 at distance 2 brings 150 * 2 +
// 250 = 550 coins.
int16_t job_pay(int16_t kind, int16_t d) {
  switch (kind) {
    case 1: return static_cast<int16_t>(60 * d + 60);
    case 2: return static_cast<int16_t>(70 * d + 75);
    case 3: return static_cast<int16_t>(150 * d + 250);
    case 4: return static_cast<int16_t>(120 * d + 200);
    case 5: return static_cast<int16_t>(120 * d + 150);
    case 6: return static_cast<int16_t>(70 * d + 70);
    default: return 0;
  }
}

void roll_offer(job_record& job, int16_t dispatcher) {
  const int16_t kind = static_cast<int16_t>(roll(6) + 1);
  int16_t destination = roll(kDestinations);
  while (kJobRecipients[destination] == -1) destination = roll(kDestinations);
  // Dispatcher and destination must be in the record before job_distance reads them.
  job.dispatcher = dispatcher;
  job.destination = destination;
  const int16_t d = job_distance(job);
  // A destination in the dispatcher's own section leaves the slot empty until a later reroll. It
  // also means that d is at least 1 in the cases below.
  job.kind = d == 0 ? 0 : kind;
  switch (job.kind) {
    case 1:
      job.days_left = static_cast<int16_t>(3 * d + 3 + roll(4));
      break;
    case 2:
      // The goods are numbered 0 to 9 here and 10 to 15 for the rush kinds, so the two share one
      // run of strings, from 40 to 55.
      job.target = roll(10);
      job.days_left = static_cast<int16_t>(3 * d + 3 + roll(5));
      break;
    case 3: {
      job.target = kJobCreatureTypes[roll(static_cast<int16_t>(std::size(kJobCreatureTypes)))];
      const int16_t first = static_cast<int16_t>(roll(6) + 1);
      const int16_t second = static_cast<int16_t>(roll(6) + 1);
      // Two dice give a spread of 2 to 12 that favours the middle; at distance 2 the limit is 27
      // to 37 days.
      job.days_left = static_cast<int16_t>(5 * d + 15 + first + second);
      break;
    }
    case 4:
    case 5:
      job.target = static_cast<int16_t>(10 + roll(6));
      // With d at least 1 the limit never starts at 0. That matters because update_jobs_daily
      // lowers the count first and then looks for exactly 0, which a job starting at 0 would miss.
      job.days_left = static_cast<int16_t>(d + roll(2));
      break;
    case 6:
      job.target = kJobItemTypes[roll(static_cast<int16_t>(std::size(kJobItemTypes)))];
      job.days_left = static_cast<int16_t>(3 * d + 3 + roll(4));
      break;
    default:
      break;
  }
}

// The library is addressed by offset: destination + 1 for the place, target + 40 for the goods and
// kind + 60 for the words on delivery.
void job_text(int16_t string, char* out) { get_text_string(kJobTextLibrary, string, out); }

// A caption over the party's leader.
void caption_at_leader(int16_t leader, const char* text) {
  if (leader < 0) return;
  const char_record& ch = g_chars[leader];
  set_terrain_string(kCaptionRadius, text, ch.pos.tile_x, ch.pos.tile_y);
}

// Conditions set to -1 are passed over, so a row with none of them depends on the quest status
// alone.
bool hand_over_ready(const hand_over& row) {
  if (g_party.quest_status[row.quest] != 2) return false;
  if (row.flag_row >= 0 && get_sdf(row.flag_row, row.flag_column) == 0) return false;
  if (row.spec_item >= 0 && g_party.spec_items[row.spec_item] <= 0) return false;
  if (row.carried_item >= 0 && count_party_items(row.carried_item) < row.carried_count) return false;
  return true;
}

void give_rewards(const hand_over& row) {
  for (const reward& r : row.rewards) {
    switch (r.what) {
      case give::coins: change_coins(r.a, 1); break;
      case give::item: reward_give(r.a); break;
      case give::xp: award_party_xp(r.a, r.b, 1); break;
      case give::reputation: change_reputation(1); break;
      case give::spec_item_down: change_spec_item(r.a, -1); break;
      case give::take_items:
        // Each call takes one item. hand_over_ready has already compared the party's count with
        // r.b.
        for (int16_t i = 0; i < r.b; ++i) find_party_item(r.a, 0, 1);
        break;
      case give::none: break;
    }
  }
}

}  // namespace

// Anger is lowered before jobs expire, so a dispatcher angered today keeps the full 30 days.
// Offers still on a board do not age; their time starts to run once they are in the party's slots.
void update_jobs_daily() {
  for (int16_t d = 0; d < kDispatchers; ++d)
    if (get_sdf(kAngerRow, d) != 0) inc_flag(kAngerRow, d, -1);
  for (job_record& job : g_party.jobs) {
    if (job.kind < 1) continue;
    --job.days_left;
    if (job.days_left != 0) continue;
    // This frees the slot for accept_job_board_entry. A further late job sets the anger back to 30
    // days and does not add to what is left.
    job.kind = -1;
    add_log_message("You ran out of time to do one of your jobs!", kLogRefusal);
    add_log_message("  You won't be able to get a job from one of the dispatchers for a while.",
                    kLogRefusal);
    if (job.dispatcher >= 0 && job.dispatcher < kDispatchers)
      store_sdf(kAngerRow, job.dispatcher, kAngerDays);
  }
  // Each slot has a chance of 1 in 12 per day of a new roll, whether it is empty or still holds an
  // offer, so an offer can vanish before the party takes it.
  for (int16_t d = 0; d < kDispatchers; ++d)
    for (job_record& offer : g_party.job_offers[d])
      if (roll(12) == 1) roll_offer(offer, d);
}

void list_job_board_offers(int16_t board) {
  for (int16_t& entry : g_job_board_offers) entry = -1;
  int16_t count = 0;
  if (board >= 0 && board < static_cast<int16_t>(std::size(kBoardOffers))) {
    for (const board_offer& offer : kBoardOffers[board]) {
      int16_t quest = -1;
      // In the pair 200, 201 the board shows 200 while its status is 0, nothing while it is 1 or
      // 2, and 201 once 200 has reached 3. A quest already taken is therefore not offered again.
      if (g_party.quest_status[offer.first] == 0) {
        quest = offer.first;
      } else if (offer.then >= 0 && g_party.quest_status[offer.first] >= 3 &&
                 g_party.quest_status[offer.then] == 0) {
        quest = offer.then;
      }
      if (quest >= 0) g_job_board_offers[count++] = quest;
    }
  } else if (board >= kFirstDispatcherBoard && board < kFirstDispatcherBoard + kDispatchers) {
    for (int16_t slot = 0; slot < kJobsHeld; ++slot)
      if (g_party.job_offers[board - kFirstDispatcherBoard][slot].kind >= 1)
        g_job_board_offers[count++] = static_cast<int16_t>(1000 * board + slot);
  }
}

// The caller's text buffer must hold at least 512 bytes, as that is the limit used for writing.
// Both outputs are cleared first, so an empty slot or unknown kind gives an empty text and a pay
// of 0.
void describe_job(char* text, int16_t& pay, job_record job) {
  text[0] = '\0';
  pay = 0;
  if (job.kind < 1 || job.kind > 6) return;
  char place[512];
  job_text(static_cast<int16_t>(job.destination + 1), place);
  char when[40];
  std::snprintf(when, sizeof when, "within %d days", job.days_left);
  pay = job_pay(job.kind, job_distance(job));
  const char* verb = job.kind == 1 ? "You must convey" : job.kind == 5 ? "You must deliver" : "You must";
  char goods[512];
  constexpr size_t kMost = 512;
  switch (job.kind) {
    case 1:
      std::snprintf(text, kMost, "Message: %s an important message to %.100s %s. Pay is %d coins. %s",
                    verb, place, when, pay, "");
      break;
    case 2:
    case 4:
      job_text(static_cast<int16_t>(job.target + 40), goods);
      std::snprintf(text, kMost,
                    job.kind == 2 ? "Delivery: %s deliver %.100s to %.100s %s. Pay is %d coins. %s"
                                  : "Rush Delivery: %s deliver %.100s to %.100s %s. Time is of the "
                                    "essence. Pay is %d coins. %s",
                    verb, goods, place, when, pay, "");
      break;
    case 3:
      // A negative target means that the creature no longer has to be found, so the text speaks of
      // parts to deliver and no name is looked up.
      if (job.target < 0) {
        std::snprintf(text, kMost,
                      "Magical Supplies: %s deliver monster parts to %.100s %s. Pay is %d coins. %s",
                      verb, place, when, pay, "");
      } else {
        const char* name = job.target < kNumCreatureDefs ? g_creature_defs[job.target].name : "";
        // The precision stops the name at the size of its field, so a name that fills the field
        // without a terminator is not read past its end.
        std::snprintf(text, kMost,
                      "Magical Supplies: %s slay a %.*s and take its body to %.100s %s. Pay is %d "
                      "coins. %s",
                      verb, static_cast<int>(sizeof g_creature_defs[0].name), name, place, when,
                      pay, "");
      }
      break;
    case 5:
      std::snprintf(text, kMost,
                    "Rush Message: %s an incredibly urgent message to %.100s %s. Time is of the "
                    "essence. Pay is %d coins. %s",
                    verb, place, when, pay, "");
      break;
    case 6: {
      const char* name =
          job.target >= 0 && job.target < kNumItemDefs ? g_item_defs[job.target].name : "";
      std::snprintf(text, kMost,
                    "Deliver an Item: %s find one %.*s and take it to %.100s %s. Pay is %d coins. %s",
                    verb, static_cast<int>(sizeof g_item_defs[0].name), name, place, when, pay,
                    "");
      break;
    }
    default:
      break;
  }
}

// Quests come first, and if one or more are handed over the jobs wait for another call. Returns
// true when something was delivered; a failed attempt may show a caption and still return false.
bool try_job_deliveries(int16_t personality) {
  const int16_t leader = first_active_pc();
  // Board quests the person rewards.
  int16_t last_quest = -1;
  int16_t handed[std::size(kHandOvers)];
  int16_t handed_count = 0;
  for (const hand_over& row : kHandOvers) {
    if (row.personality != personality || !hand_over_ready(row)) continue;
    bool ruled_out = false;
    for (int16_t i = 0; i < handed_count; ++i) ruled_out |= handed[i] == row.unless;
    if (ruled_out) continue;
    give_rewards(row);
    handed[handed_count++] = row.quest;
    last_quest = row.quest;
  }
  if (handed_count > 0) {
    // The statuses move on after the whole table has been read. From then on hand_over_ready no
    // longer sees a 2, which keeps a quest from being paid again at the next talk.
    for (int16_t i = 0; i < handed_count; ++i) toggle_quest(handed[i], 3);
    char text[512];
    get_text_string(kQuestRewardTextLibrary, last_quest, text);
    caption_at_leader(leader, text);
    play_sound(kDeliverySound, 255);
    return true;
  }
  // The first of the party's jobs addressed to the person that can be completed.
  if (personality < 0) return false;
  // Unused destinations have -1 as their recipient, so a negative personality would match them;
  // the check above keeps it out. The loop ends at the first job completed, so two jobs for one
  // person take two calls.
  for (job_record& job : g_party.jobs) {
    if (job.kind < 1 || job.kind > 6 || job.destination < 0 || job.destination >= kDestinations ||
        kJobRecipients[job.destination] != personality)
      continue;
    // The search also takes the item, so it must come after the test that this job is addressed to
    // the person.
    if (job.kind == 6 && !find_party_item(job.target, 0, 1)) {
      caption_at_leader(leader,
                        "You try to make your delivery, but you haven't found the right item yet.");
      continue;
    }
    if (job.kind == 3) {
      if (job.target >= 0) {
        caption_at_leader(leader,
                          "You try to make your delivery, but you haven't found the right sort "
                          "of creature yet.");
        continue;
      }
      // The flag counts deliveries of this kind up to 10, and the medal comes at the moment it
      // reaches 3.
      if (get_sdf(309, 24) < 10) {
        inc_flag(309, 24, 1);
        if (get_sdf(309, 24) == 3) award_medal(10);
      }
    }
    char text[512];
    job_text(static_cast<int16_t>(job.kind + 60), text);
    caption_at_leader(leader, text);
    char description[512];
    int16_t pay = 0;
    // Called for the pay alone; the text is dropped. It must run before the kind is cleared,
    // because a kind of 0 would give a pay of 0.
    describe_job(description, pay, job);
    change_coins(pay, 1);
    job.kind = 0;
    if (get_sdf(309, 17) < 250) inc_flag(309, 17, 1);
    play_sound(kDeliverySound, 255);
    add_stat(kStatJobsDone, 1);
    return true;
  }
  return false;
}

// Returns the reason for a refusal as text to show, or null when there is none. An entry out of
// range also gives null, with an error in the log.
const char* accept_job_board_entry(int16_t entry) {
  // Quest numbers and job codes share one range, and job codes start at 10000. An empty entry of
  // -1 fails this test, becomes board 0 below and ends in the error message.
  if (entry >= 0 && entry < kQuests) {
    toggle_quest(entry, 1);
    return nullptr;
  }
  const int16_t board = static_cast<int16_t>(entry / 1000);
  const int16_t slot = static_cast<int16_t>(entry % 1000);
  if (board < kFirstDispatcherBoard || board >= kFirstDispatcherBoard + kDispatchers || slot < 0 ||
      slot >= kJobsHeld) {
    add_log_message("Error: Job board entry out of range.", kLogRefusal);
    return nullptr;
  }
  job_record& offer = g_party.job_offers[board - kFirstDispatcherBoard][slot];
  job_record* free_slot = nullptr;
  for (job_record& job : g_party.jobs)
    if (free_slot == nullptr && job.kind < 1) free_slot = &job;
  // The slots are checked before the anger, so a party with no room is told that first, even by an
  // angry dispatcher.
  if (free_slot == nullptr) return " |You can only hold four jobs with time limits at any one time.";
  if (get_sdf(kAngerRow, static_cast<int16_t>(board - kFirstDispatcherBoard)) != 0)
    return " |This dispatcher is still angry at you for being late completing an earlier mission.";
  *free_slot = offer;
  // The job was copied, so the board's own record is emptied here and stays so until a daily roll
  // fills it.
  offer.kind = -1;
  return nullptr;
}

KEEP_SESSION_STATE(g_job_board_offers);
