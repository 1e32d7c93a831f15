/*
 * Exercises timed jobs and job boards: the daily update, listing and taking offers, wording and
 * pay, and hand-overs when a conversation starts. Each test begins with a reset party that has no
 * coins, writes jobs, offers, quest states or stuff-done bytes straight into the globals, calls
 * the job functions and reads the same globals back. Steps within a test build on one another, so
 * moving one changes what the later expectations see. Pay is a base for the job's kind plus a rate
 * for each section between dispatcher and destination.
 */
#include "encounters/jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/party_record.h"

namespace {

class Jobs : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_folders();
    init_message_log();
    reset_party_record();
    g_party.coins = 0;
    // Keys are offsets from the job's fields: destination 0 reads string 1 and destination 1
    // string 2, while goods number 2 reads string 42.
    write_data_file("Scripts/textjobstrs.txt",
                    "begintextlibrary; 1 = \"Oldbridge\"; 2 = \"Fenwick\"; 13 = \"Marrow\"; "
                    "42 = \"a crate of salt\"; 61 = \"Message delivered.\"; "
                    "63 = \"Parts delivered.\";");
    write_data_file("Scripts/textrewards.txt",
                    "begintextlibrary; 200 = \"Thanks for 200.\"; 201 = \"Thanks for 201.\";");
  }
  // Arguments follow the record's own order, except that its second member is skipped and stays 0.
  static job_record job(int16_t kind, int16_t target, int16_t days, int16_t destination,
                        int16_t dispatcher) {
    return {kind, 0, target, days, destination, dispatcher};
  }
  // The party's leader in slot 0.
  static void put_party_member(int16_t slot) {
    char_record& ch = g_chars[slot];
    reset_char_record(ch);
    ch.slot = slot;
    ch.creature_type = 0;
    ch.health = 10;
    ch.pos.level = g_party.cur_level;
  }
  // Compares whole lines over the entire log array, so leading spaces count, and an expected 1
  // also catches a message logged twice.
  static int count_log(const std::string& text) {
    int n = 0;
    for (const char* line : g_log_lines) n += text == line;
    return n;
  }
};

TEST_F(Jobs, ALateJobAngersItsDispatcherForThirtyDays) {
  // Job 1 is on its last day: 1 drops to 0, its kind becomes -1 and dispatcher 2's byte gets the
  // full 30, with nothing taken off in the same pass. Job 2 merely goes from 4 days to 3.
  g_party.jobs[1] = job(1, 0, 1, 5, 2);
  g_party.jobs[2] = job(2, 3, 4, 5, 1);
  update_jobs_daily();
  EXPECT_EQ(g_party.jobs[1].kind, -1);
  EXPECT_EQ(g_party.jobs[2].days_left, 3);
  EXPECT_EQ(get_sdf(295, 2), 30);
  EXPECT_EQ(count_log("You ran out of time to do one of your jobs!"), 1);
  EXPECT_EQ(count_log("  You won't be able to get a job from one of the dispatchers for a while."),
            1);
  update_jobs_daily();
  EXPECT_EQ(get_sdf(295, 2), 29);
  EXPECT_EQ(g_party.jobs[1].days_left, 0) << "a dropped job no longer counts";
}

TEST_F(Jobs, RolledOffersGoAwayFromTheirDispatcherToAPerson) {
  // A fixed seed makes the 150 days of rolls repeatable.
  seed(7);
  int offered = 0;
  for (int day = 0; day < 150; ++day) {
    job_record before[kJobBoards][kJobsHeld];
    std::memcpy(before, g_party.job_offers, sizeof before);
    update_jobs_daily();
    for (int16_t d = 0; d < kJobBoards; ++d) {
      for (int16_t slot = 0; slot < kJobsHeld; ++slot) {
        const job_record& offer = g_party.job_offers[d][slot];
        // The daily update does not report what it rolled, so a changed record stands for a roll.
        // One that came out identical to the old offer is skipped too, which loses nothing.
        if (std::memcmp(&offer, &before[d][slot], sizeof offer) == 0) continue;  // not rolled
        ASSERT_GE(offer.kind, 0);
        if (offer.kind == 0) continue;  // rolled into its dispatcher's own section
        ++offered;
        ASSERT_LE(offer.kind, 6);
        ASSERT_EQ(offer.dispatcher, d);
        ASSERT_LT(offer.destination, 37) << "destinations 37..39 have nobody to receive";
        char text[512];
        int16_t pay = 0;
        describe_job(text, pay, offer);
        // Recovers the distance from the pay: a message paying 240 is 60 + 3 * 60, hence 3
        // sections. The remainder check comes first because the division would hide a wrong rate.
        const int16_t base[7] = {0, 60, 75, 250, 200, 150, 70};
        const int16_t per[7] = {0, 60, 70, 150, 120, 120, 70};
        ASSERT_GT(pay, base[offer.kind]) << "a job never lies in its dispatcher's own section";
        ASSERT_EQ((pay - base[offer.kind]) % per[offer.kind], 0);
        const int16_t d_sections = static_cast<int16_t>((pay - base[offer.kind]) / per[offer.kind]);
        // At 3 sections a kind 3 job must allow 32 to 42 days, whereas the rush kinds 4 and 5
        // allow at most 4.
        if (offer.kind == 3) {
          ASSERT_GE(offer.days_left, 5 * d_sections + 17);
          ASSERT_LE(offer.days_left, 5 * d_sections + 27);
        }
        if (offer.kind == 4 || offer.kind == 5) {
          ASSERT_GE(offer.target, 10);
          ASSERT_LE(offer.target, 15);
          ASSERT_LE(offer.days_left, d_sections + 1);
        }
      }
    }
  }
  // Guards against an empty pass: with no offers rolled, none of the assertions above would have
  // run.
  EXPECT_GT(offered, 0);
}

TEST_F(Jobs, BoardsListTheirQuestsAndOffers) {
  // On a fresh board 201 is held back behind 200, and 205 behind 204.
  list_job_board_offers(0);
  EXPECT_EQ(g_job_board_offers[0], 200);
  EXPECT_EQ(g_job_board_offers[1], 202);
  EXPECT_EQ(g_job_board_offers[2], 203);
  EXPECT_EQ(g_job_board_offers[3], 204);

  g_party.quest_status[200] = 2;  // taken, not done: neither of the pair
  g_party.quest_status[204] = 3;  // done: its follower is offered
  g_party.quest_status[203] = 1;
  // Status 1 hides 203 as well, so two entries remain and -1 ends the list over what the longer
  // one left there.
  list_job_board_offers(0);
  EXPECT_EQ(g_job_board_offers[0], 202);
  EXPECT_EQ(g_job_board_offers[1], 205);
  EXPECT_EQ(g_job_board_offers[2], -1);

  // Board 13 is dispatcher 3's. An entry is the board times 1000 plus the offer's slot, so slots 1
  // and 3 appear as 13001 and 13003.
  g_party.job_offers[3][1] = job(2, 1, 5, 1, 3);
  g_party.job_offers[3][3] = job(6, 11, 5, 1, 3);
  g_party.job_offers[3][0].kind = -1;
  list_job_board_offers(13);
  EXPECT_EQ(g_job_board_offers[0], 13001);
  EXPECT_EQ(g_job_board_offers[1], 13003);
  EXPECT_EQ(g_job_board_offers[2], -1);

  list_job_board_offers(7);
  EXPECT_EQ(g_job_board_offers[0], -1);
}

TEST_F(Jobs, TakingFromTheBoard) {
  // A null result means the entry was taken; a refusal returns the text to show.
  EXPECT_EQ(accept_job_board_entry(206), nullptr);
  EXPECT_EQ(g_party.quest_status[206], 2);

  const job_record offer = job(4, 12, 3, 5, 2);
  g_party.job_offers[2][1] = offer;
  // With slot 0 occupied, the offer must land in slot 1 as an exact copy.
  g_party.jobs[0] = job(1, 0, 5, 0, 1);
  EXPECT_EQ(accept_job_board_entry(12001), nullptr);
  EXPECT_EQ(std::memcmp(&g_party.jobs[1], &offer, sizeof offer), 0);
  EXPECT_EQ(g_party.job_offers[2][1].kind, -1);

  g_party.job_offers[2][2] = offer;
  store_sdf(295, 2, 4);
  EXPECT_STREQ(accept_job_board_entry(12002),
               " |This dispatcher is still angry at you for being late completing an earlier "
               "mission.");
  EXPECT_EQ(g_party.jobs[2].kind, 0);
  // Fills the last two slots. Dispatcher 2 is still angry here, so getting the four-job text shows
  // that the limit is tested before the anger.
  g_party.jobs[2] = offer;
  g_party.jobs[3] = offer;
  EXPECT_STREQ(accept_job_board_entry(12002),
               " |You can only hold four jobs with time limits at any one time.");
  EXPECT_EQ(g_party.job_offers[2][2].kind, 4) << "the offer stays on the board";
}

struct DescribeCase {
  const char* name;
  job_record job;
  const char* text;
  int16_t pay;
};

TEST_F(Jobs, DescriptionsAndPay) {
  // The creature and item wordings take their names from the definitions, at the indexes used as
  // targets below. A kind 3 target of -1 names no creature and reads "monster parts" instead.
  std::strcpy(g_creature_defs[83].name, "Bog Troll");
  std::strcpy(g_item_defs[11].name, "Iron Key");
  // Dispatcher 1 stands at (0, 6); destination 0 at (2, 9): 3 sections away (sqrt 13).
  const DescribeCase cases[] = {
      {"message", job(1, 0, 7, 0, 1),
       "Message: You must convey an important message to Oldbridge within 7 days. Pay is 240 "
       "coins. ",
       240},
      {"delivery", job(2, 2, 9, 0, 1),
       "Delivery: You must deliver a crate of salt to Oldbridge within 9 days. Pay is 285 coins. ",
       285},
      {"creature", job(3, 83, 20, 0, 1),
       "Magical Supplies: You must slay a Bog Troll and take its body to Oldbridge within 20 "
       "days. Pay is 700 coins. ",
       700},
      {"body collected", job(3, -1, 20, 0, 1),
       "Magical Supplies: You must deliver monster parts to Oldbridge within 20 days. Pay is 700 "
       "coins. ",
       700},
      {"rush delivery", job(4, 2, 3, 0, 1),
       "Rush Delivery: You must deliver a crate of salt to Oldbridge within 3 days. Time is of "
       "the essence. Pay is 560 coins. ",
       560},
      {"rush message", job(5, 12, 3, 0, 1),
       "Rush Message: You must deliver an incredibly urgent message to Oldbridge within 3 days. "
       "Time is of the essence. Pay is 510 coins. ",
       510},
      {"item", job(6, 11, 4, 1, 1),
       "Deliver an Item: You must find one Iron Key and take it to Fenwick within 4 days. Pay is "
       "280 coins. ",
       280},
      {"empty", job(0, 0, 0, 0, 0), "", 0},
  };
  // The distance of about 3.6 is cut to 3: a message pays 60 + 3 * 60 = 240, where rounding up
  // would give 300.
  for (const DescribeCase& c : cases) {
    SCOPED_TRACE(c.name);
    char text[512];
    // Starts at a value no case expects, so the empty job has to set the pay to 0 itself.
    int16_t pay = -5;
    describe_job(text, pay, c.job);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(pay, c.pay);
  }
}

TEST_F(Jobs, FinishedBoardQuestsAreHandedOverFirst) {
  put_party_member(0);
  // Status 2 is a quest taken and 3 one rewarded. The hand-over moves it on, which is why the
  // second talk finds nothing.
  g_party.quest_status[200] = 2;
  g_party.jobs[0] = job(1, 0, 5, 0, 1);
  EXPECT_TRUE(try_job_deliveries(1700));
  EXPECT_EQ(g_party.coins, 250);
  EXPECT_EQ(g_party.quest_status[200], 3);
  EXPECT_FALSE(try_job_deliveries(1700)) << "handed over once";

  // Person 100 rewards quest 201, or else quest 210.
  g_party.quest_status[201] = 2;
  g_party.quest_status[210] = 2;
  store_sdf(88, 12, 1);
  // Only 201 is paid here, 500 on top of 250; 210 waits for the next talk although it is already
  // at 2.
  EXPECT_TRUE(try_job_deliveries(100));
  EXPECT_EQ(g_party.coins, 750);
  EXPECT_EQ(g_party.quest_status[201], 3);
  EXPECT_EQ(g_party.quest_status[210], 2);
  EXPECT_TRUE(try_job_deliveries(100));
  EXPECT_EQ(g_party.quest_status[210], 3);

  // Person 81 hands over both of its quests in one start.
  g_party.quest_status[207] = 2;
  g_party.quest_status[208] = 2;
  store_sdf(95, 12, 1);
  store_sdf(94, 12, 1);
  g_party.coins = 0;
  EXPECT_TRUE(try_job_deliveries(81));
  EXPECT_EQ(g_party.coins, 600);
  EXPECT_EQ(g_party.quest_status[207], 3);
  EXPECT_EQ(g_party.quest_status[208], 3);

  g_party.quest_status[203] = 2;  // its flag is not set
  EXPECT_FALSE(try_job_deliveries(1));
}

TEST_F(Jobs, AJobIsCompletedByTalkingToItsRecipient) {
  put_party_member(0);
  // Destination 0's recipient is personality 14; dispatcher 1 is 3 sections away.
  g_party.jobs[1] = job(3, 83, 9, 0, 1);  // the body not yet collected
  // Slots are tried in order. The unfinished job in slot 1 is passed over without blocking slot 2,
  // and slot 3 waits for another talk.
  g_party.jobs[2] = job(1, 0, 9, 0, 1);
  g_party.jobs[3] = job(2, 2, 9, 0, 1);
  EXPECT_FALSE(try_job_deliveries(13));
  EXPECT_TRUE(try_job_deliveries(14));
  EXPECT_EQ(g_party.jobs[1].kind, 3) << "no body yet";
  EXPECT_EQ(g_party.jobs[2].kind, 0);
  EXPECT_EQ(g_party.jobs[3].kind, 2) << "one job per conversation start";
  EXPECT_EQ(g_party.coins, 240);
  EXPECT_EQ(get_sdf(309, 17), 1);
  EXPECT_EQ(count_log("You get 240 coins."), 1);

  EXPECT_TRUE(try_job_deliveries(14));
  EXPECT_EQ(g_party.jobs[3].kind, 0);

  g_party.jobs[1].target = -1;  // the body was collected
  // Starting from 2 tells adding one apart from simply setting the byte to 1.
  store_sdf(309, 24, 2);
  EXPECT_TRUE(try_job_deliveries(14));
  EXPECT_EQ(g_party.jobs[1].kind, 0);
  EXPECT_EQ(get_sdf(309, 24), 3);
  EXPECT_FALSE(try_job_deliveries(14));
  EXPECT_FALSE(try_job_deliveries(-1));
}

}  // namespace
