// Paid, timed errands and the quest boards: six job dispatchers each keep up to four offers,
// rolled anew every day; the party holds up to four jobs, each with a day limit, and completes
// one by talking to its recipient in time. Five quest boards offer fixed story quests whose
// rewards named people hand out when the party talks to them with the task done.
#pragma once

#include <cstdint>

#include "world/party_record.h"  // job_record

inline constexpr int kJobBoardOffers = 4;
// What the job board page lists (-1 empty): a quest number below 1000, or 1000 x board type +
// slot for offer slot 0..3 of dispatcher (board type - 10).
extern int16_t g_job_board_offers[kJobBoardOffers];

// Once per new day: the dispatchers calm down a day, the party's jobs count down (a lapsed job
// angers its dispatcher for 30 days) and each offer slot is rolled anew with a chance of 1 in 12.
void update_jobs_daily();
// Fills g_job_board_offers for a board type: 0..4 the quest boards, 10..15 dispatchers 0..5.
void list_job_board_offers(int16_t board);
// The job's description (at most 511 characters and the zero) and its pay in coins; an empty
// job gives an empty text and 0.
void describe_job(char* text, int16_t& pay, job_record job);
// Takes what the job board lists: a quest (below 1000) is received; an offer (1000 x board type +
// slot) moves into the party's first free job slot and leaves the board. Returns the refusal the
// board shows (no free slot, or the dispatcher still angry), nullptr when taken.
const char* accept_job_board_entry(int16_t entry);
// When a conversation starts with the person of that personality: hands over the finished board
// quests the person rewards, or else completes the first of the party's jobs addressed to them.
// True when something was handed over (the conversation then does not open).
bool try_job_deliveries(int16_t personality);
